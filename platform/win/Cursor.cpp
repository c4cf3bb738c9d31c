#include "win/Cursor.h"

#include <atomic>

#include "win/CursorSim.h"

namespace {

std::atomic<LONG> g_x{0};
std::atomic<LONG> g_y{0};
std::atomic<HWND> g_hWndUnder{nullptr};
std::atomic<bool> g_bMainDown{false};

}  // namespace

BOOL GetCursorPos(POINT* pPoint) {
    if (pPoint == nullptr) return FALSE;
    pPoint->x = g_x.load();
    pPoint->y = g_y.load();
    return TRUE;
}

HWND WindowFromPoint(POINT) { return g_hWndUnder.load(); }

BOOL IsMainMouseButtonDown() { return g_bMainDown.load() ? TRUE : FALSE; }

namespace win::sim {

void SetWindowUnderCursor(HWND hWnd) { g_hWndUnder.store(hWnd); }

void SetMainMouseButtonDown(bool bDown) { g_bMainDown.store(bDown); }


void SetCursorPosition(LONG x, LONG y) {
    g_x.store(x);
    g_y.store(y);
}

}  // namespace win::sim
