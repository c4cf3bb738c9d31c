/*
 * Reduces one side of a size to reach the proportions w to h.
 */
#include "screenshare/capture/CaptureUtil.h"

#include <cstdint>

void FitToAspect(SIZE* pSize, LONG w, LONG h) {
    if (pSize == nullptr || w <= 0 || h <= 0) return;
    // 64-bit, as LONG products can overflow. 1000x1000 at 16:9: 9000 <= 16000, so cy becomes 562.
    const std::int64_t cxh = static_cast<std::int64_t>(pSize->cx) * h;
    const std::int64_t cyw = static_cast<std::int64_t>(pSize->cy) * w;
    if (cxh <= cyw)
        pSize->cy = static_cast<LONG>(cxh / w);
    else
        pSize->cx = static_cast<LONG>(cyw / h);
}
