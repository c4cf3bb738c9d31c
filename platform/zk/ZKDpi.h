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
// The same down.
FOLIO_EXPORT LONG ScaleY(LONG nUnits);
// Whether the framework ignores the scaling now (inside a CDPIScaleIgnoreHelper, zk/DPIScale.h).
FOLIO_EXPORT bool IsScaleIgnore();
// Each side of the rectangle unscaled; nothing for null.
FOLIO_EXPORT void UnscaleRect(RECT* pRect);
// Each side of the rectangle scaled (ScaleX, ScaleY); nothing for null.
FOLIO_EXPORT void ScaleRECT(RECT* pRect);

}  // namespace Util::ZK::DPI
