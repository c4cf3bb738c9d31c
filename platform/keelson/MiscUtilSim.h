// Control surface of the small helpers: the taskbar buttons flashed.
#pragma once

#include <vector>

#include "com/Export.h"
#include "win/WinTypes.h"

namespace keelson::sim {

struct TaskbarFlash {
    HWND hWnd = nullptr;
    INT nCount = 0;
};
FOLIO_EXPORT std::vector<TaskbarFlash> TaskbarFlashes();
FOLIO_EXPORT void ClearTaskbarFlashes();

}  // namespace keelson::sim
