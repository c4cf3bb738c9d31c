// The engine's own capture from the emulated screen, shared by its streams (not exported).
#pragma once

#include <vector>

#include "calyx/AVGVideoLogic.h"
#include "win/WinTypes.h"

namespace calyx::sim::detail {

// The pixels (32-bit ARGB rows, top first) of the rectangle as the screen shows it: of the
// desktop in screen coordinates when hWnd is null, else of the window's area in its own
// coordinates. Empty for an empty rectangle, a window that is gone or a failed copy.
std::vector<DWORD> GrabScreen(HWND hWnd, const RECT& rc);

// The frame (32-bit ARGB, format 8) over pixels GrabScreen took of the rectangle; it points
// into them.
tagAVGVideoFrame ScreenFrame(const std::vector<DWORD>& pixels, const RECT& rc);

}  // namespace calyx::sim::detail
