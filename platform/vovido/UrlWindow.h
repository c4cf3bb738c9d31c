// The host's URL window: a web page in a window of its own, owned by another window.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"
#include "win/WinTypes.h"
#include "zk/ZKElement.h"

namespace Util::URL {

// Opens `pszUrl` in a window of nWidth x nHeight with the title, owned by hOwner (null: none).
// TRUE when the window was opened.
FOLIO_EXPORT BOOL OpenUrlWithWnd2(LPCWSTR pszUrl, INT nWidth, INT nHeight, LPCWSTR pszTitle, HWND hOwner);

// Opens `pszUrl` in a new window of its own with the title and hands the window out (*ppWnd,
// with a reference); the host closes it when the user does, raising event 257 on it first.
// The modify level, the texts, the flag and the show command are the host's window settings;
// `pScriptHost` may be null. TRUE when the window was opened.
FOLIO_EXPORT BOOL OpenUrlWithWnd(LPCWSTR pszUrl, INT nModifyLevel, LPCWSTR pszText, INT nWidth, INT nHeight,
                                 LPCWSTR pszTitle, IZKWin** ppWnd, DWORD dwFlag, LPCWSTR pszText2, INT nShowCmd,
                                 IUnknown* pScriptHost);

}  // namespace Util::URL
