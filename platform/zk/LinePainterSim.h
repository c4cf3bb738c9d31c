// The line painters the host hands out, and every line they painted.
#pragma once

#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "win/WinTypes.h"

namespace zk::sim {

FOLIO_EXPORT CJMComPtr<IUnknown> NewLinePainter();
struct PaintedLine {
    DWORD dwTarget = 0;
    RECT line{};
    DWORD dwColor = 0;
};
FOLIO_EXPORT std::vector<PaintedLine> PaintedLines();
FOLIO_EXPORT void ClearPaintedLines();

}  // namespace zk::sim
