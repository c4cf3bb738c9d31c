// The mouse pointer: its position on the screen, the window under it and its main button.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

// FALSE for a null point.
FOLIO_EXPORT BOOL GetCursorPos(POINT* pPoint);
// The window under the screen point; null where none is.
FOLIO_EXPORT HWND WindowFromPoint(POINT pt);
// Whether the main mouse button is held down now.
FOLIO_EXPORT BOOL IsMainMouseButtonDown();
