// The audio/video library's rating of this machine for video work.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace Util::Video {

// The processor level for video of the given size; higher is stronger.
FOLIO_EXPORT INT GetCPULevel(INT nWidth, INT nHeight);

}  // namespace Util::Video

namespace calyx::sim {

// The level GetCPULevel answers from now on (20 until set), and the size it was last asked for.
FOLIO_EXPORT void SetCPULevel(INT nLevel);
FOLIO_EXPORT void LastCPULevelSize(INT& nWidth, INT& nHeight);

}  // namespace calyx::sim
