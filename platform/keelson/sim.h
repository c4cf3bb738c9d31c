// Control surface of the contact library for the host and the tests.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace keelson::sim {

// Sets whether the group / discussion with this number exists.
FOLIO_EXPORT void SetGroupExist(DWORD dwGroupUin, bool exists);
FOLIO_EXPORT void SetDiscussExist(DWORD dwDiscussUin, bool exists);
// Forgets every group and discussion.
FOLIO_EXPORT void Reset();

}  // namespace keelson::sim
