// Control surface of the machine as the chat library reports it.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

namespace tiller::sim {

// What GetCPUCores answers from now on (4 at start).
FOLIO_EXPORT void SetCPUCores(DWORD dwCores);

}  // namespace tiller::sim
