// Control surface of the audio/video library's small helpers.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace calyx::sim {

// What Util::Calyx::IsMso answers (0 until set).
FOLIO_EXPORT void SetMso(DWORD dwValue);

}  // namespace calyx::sim
