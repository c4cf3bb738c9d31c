// The mouse pointer's position on the screen.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

// FALSE for a null point.
FOLIO_EXPORT BOOL GetCursorPos(POINT* pPoint);
