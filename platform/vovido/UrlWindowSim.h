// Control surface of the host's URL windows: every one opened.
#pragma once

#include <string>
#include <vector>

#include "com/Export.h"
#include "win/WinTypes.h"

namespace vovido::sim {

struct UrlWindow {
    std::wstring url;
    INT nWidth = 0;
    INT nHeight = 0;
    std::wstring title;
    HWND hOwner = nullptr;
};
FOLIO_EXPORT std::vector<UrlWindow> UrlWindows();
FOLIO_EXPORT void ClearUrlWindows();

}  // namespace vovido::sim
