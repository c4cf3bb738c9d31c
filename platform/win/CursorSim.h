// Control surface of the mouse pointer.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

namespace win::sim {

// Where GetCursorPos finds the pointer from now on ((0, 0) at the start).
FOLIO_EXPORT void SetCursorPosition(LONG x, LONG y);
// What WindowFromPoint answers from now on, wherever the point (null at the start).
FOLIO_EXPORT void SetWindowUnderCursor(HWND hWnd);
// Whether the main mouse button is down from now on (up at the start).
FOLIO_EXPORT void SetMainMouseButtonDown(bool bDown);

}  // namespace win::sim
