// The audio/video library's rating of this machine for video.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace Util::Video {

// The processor level of this machine for a video of nWidth x nHeight; how the library rates
// a machine is its own.
FOLIO_EXPORT int GetCPULevel(int nWidth, int nHeight);

}  // namespace Util::Video
