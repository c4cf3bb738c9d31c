/*
 * Answers the sidebar's two queries from one process-wide state, which the control functions below
 * change under the same mutex. The service objects keep no copy of that state, so a change shows
 * in the next call on an object handed out long before. Resetting likewise affects existing
 * objects.
 */
#include "vovido/SidebarDisplay.h"

#include <mutex>
#include <set>

#include "com/ComObject.h"
#include "vovido/SidebarDisplaySim.h"

namespace {

struct DisplayWorld {
    std::mutex lock;
    // ResetSidebarDisplay repeats this starting value, so the two must change together.
    DWORD dwFlags = 1;
    std::set<DWORD> folded;
};

DisplayWorld& World() {
    static auto* world = new DisplayWorld;  // never destroyed: read until the process ends
    return *world;
}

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
        // A null out pointer is refused before the lock is taken; an account never marked as
        // folded reads as 0, not as an error.
        if (pdwFolded == nullptr) return E_POINTER;
        std::lock_guard<std::mutex> guard(World().lock);
        *pdwFolded = World().folded.count(dwUin) != 0 ? 1 : 0;
        return S_OK;
    }
};

}  // namespace

namespace vovido::sim {

CJMComPtr<IUnknown> NewSidebarDisplayFlagService() { return com::NewUnknownNoLock<CDisplayFlagService>(); }
CJMComPtr<IUnknown> NewSidebarFoldService() { return com::NewUnknownNoLock<CFoldService>(); }

void SetSidebarDisplayFlags(DWORD dwFlags) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().dwFlags = dwFlags;
}

// Folding is a state, not a count: folding account 7 twice and unfolding it once leaves it
// unfolded, and unfolding an account that is not in the set does nothing.
void SetSidebarFolded(DWORD dwUin, bool folded) {
    std::lock_guard<std::mutex> guard(World().lock);
    if (folded)
        World().folded.insert(dwUin);
    else
        World().folded.erase(dwUin);
}

void ResetSidebarDisplay() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().dwFlags = 1;
    World().folded.clear();
}

}  // namespace vovido::sim
