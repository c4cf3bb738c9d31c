// Control surface of the machine rating: the level GetCPULevel answers and the sizes asked.
#pragma once

#include <utility>
#include <vector>

#include "com/Export.h"

namespace calyx::sim {

// What GetCPULevel answers from now on (40 at start, a machine strong enough for everything).
FOLIO_EXPORT void SetCPULevel(int nLevel);
// The (width, height) of every GetCPULevel since the last clear.
FOLIO_EXPORT std::vector<std::pair<int, int>> CPULevelQueries();
FOLIO_EXPORT void ClearCPULevelQueries();

}  // namespace calyx::sim
