#include "win/Foreground.h"

#include <atomic>

#include "win/ForegroundSim.h"

namespace {

std::atomic<HWND> g_hForeground{nullptr};

}  // namespace

HWND GetForegroundWindow() { return g_hForeground.load(); }

namespace win::sim {

void SetForegroundWindowHandle(HWND hWnd) { g_hForeground.store(hWnd); }

}  // namespace win::sim
