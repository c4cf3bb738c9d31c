// Control surface of the processor monitor: the loads it answers.
#pragma once

#include <vector>

#include "com/ComTypes.h"
#include "com/Export.h"

namespace calyx::sim {

// The loads the monitor answers from now on, in hundredths of a percent (0 at start). With a
// list of total loads each query of the total takes the next one, the last one staying.
FOLIO_EXPORT void SetCPULoads(DWORD dwProcessLoad, std::vector<DWORD> totalLoads);

}  // namespace calyx::sim
