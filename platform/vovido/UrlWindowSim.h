// Control surface of the host's URL windows: every one opened.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "zk/ZKElement.h"
#include "win/WinTypes.h"

namespace vovido::sim {

struct UrlWindow {
    std::wstring url;
    INT nWidth = 0;
    INT nHeight = 0;
    std::wstring title;
    HWND hOwner = nullptr;
    // OpenUrlWithWnd's further settings and the window it handed out.
    INT nModifyLevel = 0;
    std::wstring text;
    INT nShowCmd = 0;
    CJMComPtr<IZKWin> spWnd;
};
// Event of a URL window that the host raises when the user closes it.
constexpr DWORD kUrlWindowClosedEvent = 257;
// The user closes a window OpenUrlWithWnd opened: event 257 on it, then it closes. False for
// a window closed already.
FOLIO_EXPORT bool CloseUrlWindow(IZKWin* pWnd);
FOLIO_EXPORT std::vector<UrlWindow> UrlWindows();
FOLIO_EXPORT void ClearUrlWindows();

}  // namespace vovido::sim
