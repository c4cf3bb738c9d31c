// The capture utilities the screen-sharing windows share: the monitor queries, the aspect fit
// and the pictures of the desktop and of windows (base/, for the document view too), and the
// colours of the capture windows.
#pragma once

#include "base/CaptureImage.h"
#include "base/MonitorUtil.h"
#include "base/ZKHelpers.h"
#include "win/WinTypes.h"

namespace Capture {

// The dim mask over the screen shot (black at alpha 0x99) and the colour of the chosen
// rectangle's outline and control points.
constexpr DWORD kMaskColor = 0x99000000;
constexpr DWORD kSelectionColor = 0xFF00AEFF;

}  // namespace Capture
