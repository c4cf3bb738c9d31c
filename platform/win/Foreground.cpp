#include "win/Foreground.h"

#include <atomic>

#include "win/ForegroundSim.h"

namespace {

std::atomic<HWND> g_hForeground{nullptr};

}  // namespace

HWND GetForegroundWindow() { return g_hForeground.load(); }

BOOL SetForegroundWindow(HWND hWnd) {
    if (hWnd == nullptr) return FALSE;
    g_hForeground.store(hWnd);
    return TRUE;
}

namespace win::sim {

void SetForegroundWindowHandle(HWND hWnd) { g_hForeground.store(hWnd); }

}  // namespace win::sim
