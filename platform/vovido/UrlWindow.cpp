/*
 * Records each URL window request in a mutex-guarded list instead of loading a page. One opener
 * leaves only a record; the other also makes a window object, shared between the record and the
 * caller. The control functions then copy or empty the list, or play the user closing such a
 * window.
 */
#include "vovido/UrlWindow.h"

#include <mutex>

#include "vovido/UrlWindowSim.h"
#include "zk/sim.h"

namespace {

struct UrlWorld {
    std::mutex lock;
    std::vector<vovido::sim::UrlWindow> opened;
};

UrlWorld& World() {
    static auto* world = new UrlWorld;  // never destroyed: read until the process ends
    return *world;
}

// The record of a page opened in a window.
vovido::sim::UrlWindow Opened(LPCWSTR pszUrl, INT nWidth, INT nHeight, LPCWSTR pszTitle) {
    vovido::sim::UrlWindow opened;
    opened.url = pszUrl;
    opened.nWidth = nWidth;
    opened.nHeight = nHeight;
    opened.title = pszTitle != nullptr ? pszTitle : L"";
    return opened;
}

}  // namespace

namespace Util::URL {

BOOL OpenUrlWithWnd2(LPCWSTR pszUrl, INT nWidth, INT nHeight, LPCWSTR pszTitle, HWND hOwner) {
    // A null or empty address fails before anything is recorded, so the list holds successful
    // openings only.
    if (pszUrl == nullptr || *pszUrl == L'\0') return FALSE;
    vovido::sim::UrlWindow opened = Opened(pszUrl, nWidth, nHeight, pszTitle);
    opened.hOwner = hOwner;
    std::lock_guard<std::mutex> guard(World().lock);
    World().opened.push_back(std::move(opened));
    return TRUE;
}

BOOL OpenUrlWithWnd(LPCWSTR pszUrl, INT nModifyLevel, LPCWSTR pszText, INT nWidth, INT nHeight, LPCWSTR pszTitle,
                    IZKWin** ppWnd, DWORD, LPCWSTR, INT nShowCmd, IUnknown*) {
    if (pszUrl == nullptr || *pszUrl == L'\0') return FALSE;
    CJMComPtr<IZKWin> spWnd = zk::sim::NewWin(L"UrlWindow");
    if (!spWnd) return FALSE;
    spWnd->SetText(pszTitle != nullptr ? pszTitle : L"");
    {
        // The record takes its own reference to the window, so the window object outlives the
        // caller's release for as long as the record exists. The lock is held only for the append.
        vovido::sim::UrlWindow opened = Opened(pszUrl, nWidth, nHeight, pszTitle);
        opened.nModifyLevel = nModifyLevel;
        opened.text = pszText != nullptr ? pszText : L"";
        opened.nShowCmd = nShowCmd;
        opened.spWnd = spWnd;
        std::lock_guard<std::mutex> guard(World().lock);
        World().opened.push_back(std::move(opened));
    }
    // Detach passes this function's reference to the caller, who must release it. With a null
    // ppWnd the smart pointer releases it instead and the record's reference remains.
    if (ppWnd != nullptr) *ppWnd = spWnd.Detach();
    return TRUE;
}

}  // namespace Util::URL

namespace vovido::sim {

// Returns a copy, so the caller can walk it without the lock while further windows open; each
// copied record holds its window too.
std::vector<UrlWindow> UrlWindows() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().opened;
}

bool CloseUrlWindow(IZKWin* pWnd) {
    if (pWnd == nullptr || zk::sim::StateOf(pWnd).destroyed) return false;
    // The event goes out before Close, so its listeners run while the window is not yet closed.
    // World's lock is not held here, so a listener may open another URL window.
    zk::sim::FireEvent(pWnd, kUrlWindowClosedEvent);
    pWnd->Close();
    return true;
}

// Drops the records and their window references without raising the closed event or calling Close.
void ClearUrlWindows() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().opened.clear();
}

}  // namespace vovido::sim
