#include "signalling/ConfEntryServiceMgr.h"

#include <utility>

#include "signalling/ConfEntryGroupDataReportMgr.h"
#include "signalling/ConfEntryRichMediaMgr.h"
#include "signalling/DiscFlagMgr.h"

namespace {

// The member, made as a module-locking object of class T when it is null, handed out with a
// new reference; E_FAIL for a null out pointer or when it cannot be made.
template <class T, class I>
HRESULT HandOutLazily(CJMComPtr<I>& spMember, I** ppOut) {
    if (ppOut == nullptr) return E_FAIL;
    if (!spMember) {
        CJMComPtr<com::CComObject<T>> spObject;
        if (SUCCEEDED(com::MakeObject(spObject))) spMember = static_cast<I*>(spObject.p());
    }
    if (!spMember) return E_FAIL;
    *ppOut = CJMComPtr<I>(spMember).Detach();
    return S_OK;
}

}  // namespace

CConfEntryServiceMgr::~CConfEntryServiceMgr() {
    m_spGroupDataReportMgr = nullptr;
    m_spRichMediaMgr = nullptr;
    if (m_pDiscFlagMgr != nullptr) std::exchange(m_pDiscFlagMgr, nullptr)->Release();
}

HRESULT STDMETHODCALLTYPE CConfEntryServiceMgr::Uninitialize() {
    m_spRichMediaMgr = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfEntryServiceMgr::GetRichMediaMgr(IConfEntryRichMediaMgr** ppMgr) {
    return HandOutLazily<CConfEntryRichMediaMgr>(m_spRichMediaMgr, ppMgr);
}

HRESULT STDMETHODCALLTYPE CConfEntryServiceMgr::GetGroupDataReportMgr(IConfEntryGroupDataReportMgr** ppMgr) {
    return HandOutLazily<CConfEntryGroupDataReportMgr>(m_spGroupDataReportMgr, ppMgr);
}

HRESULT STDMETHODCALLTYPE CConfEntryServiceMgr::GetDiscFlagMgr(CDiscFlagMgr** ppMgr) {
    if (m_pDiscFlagMgr == nullptr) m_pDiscFlagMgr = CDiscFlagMgr::CreateInstance();
    if (ppMgr != nullptr) {
        *ppMgr = m_pDiscFlagMgr;
        if (m_pDiscFlagMgr != nullptr) m_pDiscFlagMgr->AddRef();
    }
    return S_OK;
}
