// The audio/video library's small helpers of the invitation answers: whether the user's
// mobile client stands in for this terminal, and a message box over a window handle.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"
#include "win/WinTypes.h"

namespace Util::Calyx {

// Non-zero while the host says a conference may move to the mobile client at once.
FOLIO_EXPORT DWORD IsMso();
// A modal box owned by hOwner (null: none) with the text, the title and the Windows style
// flags; `dwFlag` is the host's. The pressed button.
FOLIO_EXPORT INT ShowMsgBoxEx(HWND hOwner, LPCWSTR pszText, LPCWSTR pszTitle, UINT uType, DWORD dwFlag);

}  // namespace Util::Calyx
