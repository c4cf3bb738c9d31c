// Colleague groups: groups the host marks as those of the user's workplace.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace Util::Group {

// TRUE when the group with this number is a colleague group.
FOLIO_EXPORT BOOL IsColleagueGroup(DWORD dwGroupUin);

}  // namespace Util::Group
