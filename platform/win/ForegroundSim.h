// Control surface of the foreground window.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

namespace win::sim {

// What GetForegroundWindow answers from now on (null: none).
FOLIO_EXPORT void SetForegroundWindowHandle(HWND hWnd);

}  // namespace win::sim
