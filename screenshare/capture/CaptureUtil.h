// The capture utilities the screen-sharing windows share: the monitor queries (base/), the
// aspect fit and the colours of the capture windows.
#pragma once

#include "base/MonitorUtil.h"
#include "base/ZKHelpers.h"
#include "win/WinTypes.h"

namespace Capture {

// The dim mask over the screen shot (black at alpha 0x99) and the colour of the chosen
// rectangle's outline and control points.
constexpr DWORD kMaskColor = 0x99000000;
constexpr DWORD kSelectionColor = 0xFF00AEFF;

}  // namespace Capture

// Shrinks one side of the box so that it takes the aspect ratio w : h: the height when
// cx * h <= cy * w, else the width (products in 64 bits, division truncating). A ratio with
// a side of 0 or less leaves the box as it is.
void FitToAspect(SIZE* pSize, LONG w, LONG h);
