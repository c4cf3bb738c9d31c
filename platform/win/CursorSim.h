// Control surface of the mouse pointer.
#pragma once

#include <string>

#include "com/Export.h"
#include "win/WinUser.h"

namespace win::sim {

// Where GetCursorPos finds the pointer from now on ((0, 0) at the start).
FOLIO_EXPORT void SetCursorPosition(LONG x, LONG y);
// What WindowFromPoint answers from now on, wherever the point (null at the start).
FOLIO_EXPORT void SetWindowUnderCursor(HWND hWnd);
// Whether the main mouse button is down from now on (up at the start).
FOLIO_EXPORT void SetMainMouseButtonDown(bool bDown);

// The name of a cursor LoadCursorW handed out ("IDC_SIZEALL", "optic.dll#202"); empty for
// another handle. The name of the cursor shown (empty: none set, or one of no name).
FOLIO_EXPORT std::wstring CursorName(HCURSOR hCursor);
FOLIO_EXPORT std::wstring CurrentCursorName();
// No cursor set, no window capturing.
FOLIO_EXPORT void ResetCursorAndCapture();

}  // namespace win::sim
