// Control surface of the group codes.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace keelson::sim {

// The group's code; 0 removes it.
FOLIO_EXPORT void SetGroupCode(DWORD dwGroupUin, DWORD dwGroupCode);
FOLIO_EXPORT void ClearGroupCodes();

}  // namespace keelson::sim
