// Small helpers of the host's contact library.
#pragma once

#include "com/Export.h"
#include "hearth/JMString.h"
#include "win/WinTypes.h"

namespace Util::Misc {

// The calling thread's stack as text, one frame a line, innermost first.
FOLIO_EXPORT CJMStringW GetCurrentStackInfo();
// Flashes the window's taskbar button `nCount` times.
FOLIO_EXPORT void FlashWindowInTaskbar(HWND hWnd, INT nCount);

}  // namespace Util::Misc
