// The window the user works in.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

// The foreground window; null when none is set.
FOLIO_EXPORT HWND GetForegroundWindow();
