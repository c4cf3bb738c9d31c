/*
 * Simulates the discussion pages with a set of existing (kind, key) pairs and a log of calls. One
 * COM object serves as both the service and the page manager it hands out. Its page methods go
 * through Record, which logs the call and tells whether the page exists. The sim functions fill
 * the set, read the log and reset both.
 */
#include "tiller/DiscussPageMgr.h"

#include <mutex>
#include <set>
#include <utility>

#include "com/ComObject.h"
#include "hearth/StrConv.h"
#include "tiller/DiscussPageMgrSim.h"
#include "zk/sim.h"

namespace {

struct PageWorld {
    std::mutex lock;
    std::set<std::pair<std::wstring, std::wstring>> pages;
    std::vector<std::string> calls;
};
PageWorld& World() {
    static auto* world = new PageWorld;  // never destroyed: read until the process ends
    return *world;
}

std::wstring Text(LPCWSTR psz) { return psz != nullptr ? psz : L""; }

// Takes the lock itself, so callers must not hold it. The call is logged whether or not the page
// exists, and a null kind or key counts as empty text.
bool Record(const char* pszCall, LPCWSTR pszKind, LPCWSTR pszKey) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().calls.push_back(std::string(pszCall) + " " + hearth::WideToUtf8(Text(pszKind)) + " " +
                            hearth::WideToUtf8(Text(pszKey)));
    return World().pages.count({Text(pszKind), Text(pszKey)}) != 0;
}

class CDiscussPageMgr : public com::CComObjectRootEx, public IDiscussPageMgr, public IDiscussPageService {
public:
    FOLIO_COM_MAP(CDiscussPageMgr, IDiscussPageMgr, IDiscussPageService)

    HRESULT STDMETHODCALLTYPE GetDiscussPageMgr(IDiscussPageMgr** ppMgr) override {
        // The manager is this same object, so the AddRef gives the caller a reference of its own
        // to release.
        if (ppMgr == nullptr) return E_POINTER;
        *ppMgr = static_cast<IDiscussPageMgr*>(this);
        (*ppMgr)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryPage(DWORD, LPCWSTR pszKind, LPCWSTR pszKey, DWORD) override {
        return Record("QueryPage", pszKind, pszKey) ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE AttachPage(LPCWSTR pszKind, LPCWSTR pszKey, IZKElement* pControl, DWORD) override {
        // Record stands first so that the call is logged even when pControl is null; the
        // short-circuit would otherwise skip it.
        if (!Record("AttachPage", pszKind, pszKey) || pControl == nullptr) return E_FAIL;
        return zk::sim::NewTypedElement(L"frame", L"HistoryPage", pControl) ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE DetachPage(LPCWSTR pszKind, LPCWSTR pszKey, IZKElement*) override {
        // Only logs and answers; the page stays in the set and can be attached again.
        return Record("DetachPage", pszKind, pszKey) ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE ClosePage(LPCWSTR pszKind, LPCWSTR pszKey) override {
        // The result is dropped because closing an unknown page also succeeds. Record must return
        // before the guard below is made, since both lock the same mutex.
        Record("ClosePage", pszKind, pszKey);
        std::lock_guard<std::mutex> guard(World().lock);
        World().pages.erase({Text(pszKind), Text(pszKey)});
        return S_OK;
    }
};

}  // namespace

namespace tiller::sim {

CJMComPtr<IUnknown> NewDiscussPageService() {
    CJMComPtr<com::CComObjectNoLock<CDiscussPageMgr>> sp;
    if (FAILED(com::MakeObject(sp))) return nullptr;
    return sp->GetUnknown();
}

void SetDiscussPage(const std::wstring& kind, const std::wstring& key, bool exists) {
    std::lock_guard<std::mutex> guard(World().lock);
    if (exists)
        World().pages.insert({kind, key});
    else
        World().pages.erase({kind, key});
}

std::vector<std::string> DiscussPageCalls() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().calls;
}

void ResetDiscussPages() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().pages.clear();
    World().calls.clear();
}

}  // namespace tiller::sim
