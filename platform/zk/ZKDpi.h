// The framework's display scaling: device pixels to layout units.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

namespace Util::ZK::DPI {

// A length in device pixels as layout units (divided by the display scale, rounded toward 0).
FOLIO_EXPORT LONG Unscale(LONG nPixels);
// A horizontal length in layout units as device pixels (multiplied by the display scale,
// rounded toward 0).
FOLIO_EXPORT LONG ScaleX(LONG nUnits);
// Each side of the rectangle unscaled; nothing for null.
FOLIO_EXPORT void UnscaleRect(RECT* pRect);

}  // namespace Util::ZK::DPI
