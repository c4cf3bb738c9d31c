#include "win/Cursor.h"

#include <atomic>

#include "win/CursorSim.h"

namespace {

std::atomic<LONG> g_x{0};
std::atomic<LONG> g_y{0};

}  // namespace

BOOL GetCursorPos(POINT* pPoint) {
    if (pPoint == nullptr) return FALSE;
    pPoint->x = g_x.load();
    pPoint->y = g_y.load();
    return TRUE;
}

namespace win::sim {

void SetCursorPosition(LONG x, LONG y) {
    g_x.store(x);
    g_y.store(y);
}

}  // namespace win::sim
