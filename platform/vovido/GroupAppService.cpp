/*
 * Provides COM objects for the group-application service and the sidebar's two display services,
 * which all work on one process-wide state. Calls on the notifier become lines of text in a list,
 * while the display services report the flags and folded accounts set through the sim functions.
 * The objects keep no settings of their own, so a change or reset shows at once through objects
 * already handed out. Each access to the state takes its mutex.
 */
#include "vovido/GroupAppService.h"

#include <mutex>
#include <set>

#include "com/ComObject.h"
#include "vovido/GroupAppServiceSim.h"

namespace {

struct AppWorld {
    std::mutex lock;
    std::vector<std::string> notices;
    // The starting value is repeated in ResetGroupAppService; the two must stay equal for a reset
    // to restore the initial state.
    DWORD dwFlags = 1;
    // Holds just the folded accounts; an account that is absent counts as unfolded and needs no
    // registration.
    std::set<DWORD> folded;
};

AppWorld& World() {
    static auto* world = new AppWorld;  // never destroyed: read until the process ends
    return *world;
}

// Takes the finished text, so the formatting is done before the lock is taken. The mutex is not
// recursive: a caller must not hold it already.
void Record(std::string text) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().notices.push_back(std::move(text));
}

class CNotifier : public com::CComObjectRootEx, public IGroupAppNotifier {
public:
    FOLIO_COM_MAP(CNotifier, IGroupAppNotifier)
    HRESULT STDMETHODCALLTYPE NotifyStart(DWORD dwGroupUin, INT nStartType) override {
        // Group 1001 with start type 2 is recorded as "NotifyStart(1001, 2)"; code that compares
        // notices depends on this exact spacing.
        Record("NotifyStart(" + std::to_string(dwGroupUin) + ", " + std::to_string(nStartType) + ")");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE NotifyApp(DWORD dwGroupUin, INT nValue) override {
        Record("NotifyApp(" + std::to_string(dwGroupUin) + ", " + std::to_string(nValue) + ")");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE NotifySidebar(INT nChatType, INT nChatType2, DWORD dwAppType, DWORD dwShareType) override {
        Record("NotifySidebar(" + std::to_string(nChatType) + ", " + std::to_string(nChatType2) + ", " +
               std::to_string(dwAppType) + ", " + std::to_string(dwShareType) + ")");
        return S_OK;
    }
};

class CGroupAppService : public com::CComObjectRootEx, public IGroupAppService {
public:
    FOLIO_COM_MAP(CGroupAppService, IGroupAppService)
    HRESULT STDMETHODCALLTYPE GetNotifier(IGroupAppNotifier** ppNotifier) override {
        if (ppNotifier == nullptr) return E_POINTER;
        *ppNotifier = nullptr;
        // Each call makes a new notifier. The local pointer drops its own reference on return, and
        // the one QueryInterface added keeps the object alive for the caller.
        CJMComPtr<com::CComObjectNoLock<CNotifier>> spNotifier;
        if (FAILED(com::MakeObject(spNotifier))) return E_FAIL;
        return spNotifier->QueryInterface(com::IidOf<IGroupAppNotifier>(), reinterpret_cast<void**>(ppNotifier));
    }
};

class CDisplayFlagService : public com::CComObjectRootEx, public ISidebarDisplayFlagService {
public:
    FOLIO_COM_MAP(CDisplayFlagService, ISidebarDisplayFlagService)
    HRESULT STDMETHODCALLTYPE GetFlags(DWORD* pdwFlags) override {
        if (pdwFlags == nullptr) return E_POINTER;
        std::lock_guard<std::mutex> guard(World().lock);
        *pdwFlags = World().dwFlags;
        return S_OK;
    }
};

class CFoldService : public com::CComObjectRootEx, public ISidebarFoldService {
public:
    FOLIO_COM_MAP(CFoldService, ISidebarFoldService)
    HRESULT STDMETHODCALLTYPE IsFolded(DWORD dwUin, DWORD* pdwFolded) override {
        if (pdwFolded == nullptr) return E_POINTER;
        // An account that was never set gives 0 with S_OK, not a failure.
        std::lock_guard<std::mutex> guard(World().lock);
        *pdwFolded = World().folded.count(dwUin) != 0 ? 1 : 0;
        return S_OK;
    }
};

}  // namespace

namespace vovido::sim {

CJMComPtr<IUnknown> NewGroupAppService() { return com::NewUnknownNoLock<CGroupAppService>(); }
CJMComPtr<IUnknown> NewSidebarDisplayFlagService() { return com::NewUnknownNoLock<CDisplayFlagService>(); }
CJMComPtr<IUnknown> NewSidebarFoldService() { return com::NewUnknownNoLock<CFoldService>(); }

std::vector<std::string> GroupAppNotices() {
    std::lock_guard<std::mutex> guard(World().lock);
    // The copy is made while the guard is still held, so later notices do not change what the
    // caller got.
    return World().notices;
}

void SetSidebarDisplayFlags(DWORD dwFlags) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().dwFlags = dwFlags;
}

void SetSidebarFolded(DWORD dwUin, bool folded) {
    std::lock_guard<std::mutex> guard(World().lock);
    // Folding an account twice or unfolding one that is not folded changes nothing, as the set
    // holds each account once.
    if (folded)
        World().folded.insert(dwUin);
    else
        World().folded.erase(dwUin);
}

void ResetGroupAppService() {
    // One lock spans all three resets, so no other thread sees a state that is only half reset.
    std::lock_guard<std::mutex> guard(World().lock);
    World().notices.clear();
    World().dwFlags = 1;
    World().folded.clear();
}

}  // namespace vovido::sim
