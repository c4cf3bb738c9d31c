// CCommonAbilityMgr: hands out document-share abilities, one shared or a new one per call, by
// its own interface and through the extension point the host's components ask it for.
// Host-created; UI thread only.
#pragma once

#include "FolioAbility.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "com/ProvideClassInfo.h"
#include "documents/ability/AbilityAdapters.h"
#include "hearth/JMCore.h"

class CCommonAbilityMgr : public com::CComObjectRootEx,
                          public com::IDispatchImpl<ICommonAbilityMgr>,
                          public com::IDispatchImpl<IJMExtensionProvider>,
                          public com::IProvideClassInfoImpl<> {
public:
    CCommonAbilityMgr();
    ~CCommonAbilityMgr();
    CCommonAbilityMgr(const CCommonAbilityMgr&) = delete;
    CCommonAbilityMgr& operator=(const CCommonAbilityMgr&) = delete;

    FOLIO_COM_MAP(CCommonAbilityMgr, ICommonAbilityMgr, com::Via<IDispatch, ICommonAbilityMgr>, IJMComponent,
                  IJMExtensionProvider, IProvideClassInfo)

    HRESULT STDMETHODCALLTYPE Initialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }
    // The IFolioExt listener; E_NOINTERFACE for any other point.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    // With "bNewInstance" a new ability the manager does not keep; else the shared one.
    HRESULT STDMETHODCALLTYPE GetAbility(IFolioAbilityLogic** ppAbility, IJMData* pData) override;
    // Types 1 to 4 with number 1: as GetAbility.
    HRESULT QuerySpecialLogic(DWORD dwType, DWORD dwNumber, IFolioAbilityLogic** ppLogic, IJMData* pData);

private:
    CJMComPtr<IFolioAbilityLogic> m_spAbility;
    CFolioExtPtr<CCommonAbilityMgr> m_spFolioExt{this};
};
