// Control surface of the colleague groups: no group is one until set.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace keelson::sim {

FOLIO_EXPORT void SetColleagueGroup(DWORD dwGroupUin, bool colleague);
FOLIO_EXPORT void ClearColleagueGroups();

}  // namespace keelson::sim
