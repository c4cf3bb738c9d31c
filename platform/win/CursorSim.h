// Control surface of the mouse pointer.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

namespace win::sim {

// Where GetCursorPos finds the pointer from now on ((0, 0) at the start).
FOLIO_EXPORT void SetCursorPosition(LONG x, LONG y);

}  // namespace win::sim
