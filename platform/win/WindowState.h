// The show state of top-level windows.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

// TRUE when the window is minimised; FALSE for a null handle or one never minimised.
FOLIO_EXPORT BOOL IsIconic(HWND hWnd);

namespace win::sim {

// Minimises or restores a window (any handle; the state is kept until restored or reset).
FOLIO_EXPORT void SetWindowIconic(HWND hWnd, bool iconic);
FOLIO_EXPORT void ResetWindowStates();

}  // namespace win::sim
