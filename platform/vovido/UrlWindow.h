// The host's URL window: a web page in a window of its own, owned by another window.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"
#include "win/WinTypes.h"

namespace Util::URL {

// Opens `pszUrl` in a window of nWidth x nHeight with the title, owned by hOwner (null: none).
// TRUE when the window was opened.
FOLIO_EXPORT BOOL OpenUrlWithWnd2(LPCWSTR pszUrl, INT nWidth, INT nHeight, LPCWSTR pszTitle, HWND hOwner);

}  // namespace Util::URL
