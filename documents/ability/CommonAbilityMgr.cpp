/*
 * Hands out document-share abilities: a shared one created on first use, or a fresh one when the
 * bag asks for it. Requests come straight to GetAbility or through the IFolioExt listener, whose
 * QuerySpecialLogic checks type and number and then calls GetAbility. Either way the caller
 * receives a reference of its own to release.
 */
#include "documents/ability/CommonAbilityMgr.h"

#include <new>

#include "documents/ability/HttpDocTlvAbility.h"

CCommonAbilityMgr::CCommonAbilityMgr() { m_spFolioExt->BindQuerySpecialLogic(&CCommonAbilityMgr::QuerySpecialLogic); }

CCommonAbilityMgr::~CCommonAbilityMgr() {
    // Torn down before the shared ability goes, since a query through the listener leads to
    // m_spAbility.
    m_spFolioExt.Teardown();
    m_spAbility.Release();
}

HRESULT STDMETHODCALLTYPE CCommonAbilityMgr::GetExtension(REFIID point, REFGUID, IJMData*, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (point != com::IidOf<IFolioExt>() || !m_spFolioExt) return E_NOINTERFACE;
    *out = m_spFolioExt->GetUnknown();
    (*out)->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCommonAbilityMgr::GetAbility(IFolioAbilityLogic** ppAbility, IJMData* pData) {
    // The caller's pointer must be null on entry, so that no reference it holds is overwritten.
    if (ppAbility == nullptr || *ppAbility != nullptr) return E_FAIL;
    BOOL bNewInstance = FALSE;
    if (pData != nullptr) pData->GetBool("bNewInstance", &bNewInstance);
    if (bNewInstance) {
        auto* pAbility = new (std::nothrow) CHttpDocTlvAbility;
        if (pAbility == nullptr) return E_FAIL;
        *ppAbility = static_cast<IFolioAbilityLogic*>(pAbility);  // the creation's reference
        return S_OK;
    }
    if (!m_spAbility) {
        auto* pAbility = new (std::nothrow) CHttpDocTlvAbility;
        if (pAbility == nullptr) return E_FAIL;
        // Attach takes over the creation's reference; the AddRef below is the caller's.
        m_spAbility.Attach(static_cast<IFolioAbilityLogic*>(pAbility));
    }
    *ppAbility = m_spAbility.p();
    (*ppAbility)->AddRef();
    return S_OK;
}

HRESULT CCommonAbilityMgr::QuerySpecialLogic(DWORD dwType, DWORD dwNumber, IFolioAbilityLogic** ppLogic,
                                             IJMData* pData) {
    if (dwType < 1 || dwType > 4 || dwNumber != 1 || ppLogic == nullptr || *ppLogic != nullptr) return E_FAIL;
    return GetAbility(ppLogic, pData);
}
