#include "win/Window.h"

#include <map>
#include <mutex>

#include "win/Detail.h"
#include "win/sim.h"

namespace {

struct WindowState {
    bool minimised = false;
    bool hidden = false;
    bool zoomed = false;
    bool disabled = false;
    RECT rcNormal{0, 0, 0, 0};
};

struct WindowWorld {
    std::mutex lock;
    std::map<HWND, WindowState> windows;  // a window not listed is shown normally
    std::vector<win::sim::ShowCall> calls;
};

WindowWorld& World() {
    static auto* world = new WindowWorld;  // never destroyed: read until the process ends
    return *world;
}

}  // namespace

BOOL IsZoomed(HWND hWnd) {
    if (hWnd == nullptr) return FALSE;
    std::lock_guard<std::mutex> guard(World().lock);
    auto it = World().windows.find(hWnd);
    return it != World().windows.end() && it->second.zoomed ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    if (hWnd == nullptr) return FALSE;
    std::lock_guard<std::mutex> guard(World().lock);
    WindowState& state = World().windows[hWnd];
    const BOOL bWasDisabled = state.disabled ? TRUE : FALSE;
    state.disabled = !bEnable;
    return bWasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
    if (hWnd == nullptr) return FALSE;
    std::lock_guard<std::mutex> guard(World().lock);
    auto it = World().windows.find(hWnd);
    return it == World().windows.end() || !it->second.disabled ? TRUE : FALSE;
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* pPlacement) {
    if (hWnd == nullptr || pPlacement == nullptr) return FALSE;
    std::lock_guard<std::mutex> guard(World().lock);
    const WindowState& state = World().windows[hWnd];
    pPlacement->rcNormalPosition = state.rcNormal;
    pPlacement->showCmd = state.zoomed ? 3 : state.minimised ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* pPlacement) {
    if (hWnd == nullptr || pPlacement == nullptr) return FALSE;
    std::lock_guard<std::mutex> guard(World().lock);
    World().windows[hWnd].rcNormal = pPlacement->rcNormalPosition;
    return TRUE;
}

BOOL IsIconic(HWND hWnd) {
    if (hWnd == nullptr) return FALSE;
    std::lock_guard<std::mutex> guard(World().lock);
    auto it = World().windows.find(hWnd);
    return it != World().windows.end() && it->second.minimised ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    if (hWnd == nullptr) return FALSE;
    // A window made with CreateWindowExW keeps its visibility with its other state.
    BOOL bCreatedWasVisible = FALSE;
    const bool bCreated = win::detail::ShowCreatedWindow(hWnd, nCmdShow != SW_HIDE, &bCreatedWasVisible);
    std::lock_guard<std::mutex> guard(World().lock);
    World().calls.push_back({hWnd, nCmdShow});
    WindowState& state = World().windows[hWnd];
    const BOOL bWasVisible = bCreated ? bCreatedWasVisible : (state.hidden ? FALSE : TRUE);
    switch (nCmdShow) {
        case SW_HIDE: state.hidden = true; break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
            state.hidden = false;
            state.minimised = true;
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            state.hidden = false;
            state.minimised = false;
            break;
        default: state.hidden = false; break;
    }
    return bWasVisible;
}

namespace win::sim {

void SetWindowMinimised(HWND hWnd, bool minimised) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().windows[hWnd].minimised = minimised;
}

std::vector<ShowCall> ShowWindowCalls() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().calls;
}

void SetWindowZoomed(HWND hWnd, bool zoomed, const RECT& rcNormal) {
    std::lock_guard<std::mutex> guard(World().lock);
    WindowState& state = World().windows[hWnd];
    state.zoomed = zoomed;
    state.rcNormal = rcNormal;
}

RECT WindowNormalRect(HWND hWnd) {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().windows[hWnd].rcNormal;
}

void ResetWindows() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().windows.clear();
    World().calls.clear();
}

}  // namespace win::sim
