#include "win/Foreground.h"

#include <atomic>

#include "win/ForegroundSim.h"

namespace {

std::atomic<HWND> g_hForeground{nullptr};
std::atomic<HWND> g_hActive{nullptr};
std::atomic<HWND> g_hFocus{nullptr};

}  // namespace

HWND GetForegroundWindow() { return g_hForeground.load(); }

BOOL SetForegroundWindow(HWND hWnd) {
    if (hWnd == nullptr) return FALSE;
    g_hForeground.store(hWnd);
    return TRUE;
}

HWND SetActiveWindow(HWND hWnd) { return g_hActive.exchange(hWnd); }

HWND GetActiveWindow() { return g_hActive.load(); }

HWND SetFocus(HWND hWnd) { return g_hFocus.exchange(hWnd); }

HWND GetFocus() { return g_hFocus.load(); }

namespace win::sim {

void SetForegroundWindowHandle(HWND hWnd) { g_hForeground.store(hWnd); }

}  // namespace win::sim
