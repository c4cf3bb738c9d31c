#include "signalling/ConfEntryServiceMgr.h"

#include "signalling/ConfEntryGroupDataReportMgr.h"
#include "signalling/ConfEntryRichMediaMgr.h"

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
    if (ppMgr != nullptr) *ppMgr = nullptr;
    return S_OK;
}
