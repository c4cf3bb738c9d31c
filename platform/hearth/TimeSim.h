// Control surface of the host's time functions.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace hearth::sim {

// What Util::Time::GetLoginServerTime answers from now on (0 until set).
FOLIO_EXPORT void SetLoginServerTime(DWORD dwSeconds);

}  // namespace hearth::sim
