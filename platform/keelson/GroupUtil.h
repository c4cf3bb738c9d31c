// Groups and discussions the own account belongs to.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace Util::Group {

// TRUE when the group with this number exists in the own contact data.
FOLIO_EXPORT BOOL IsGroupExist(DWORD dwGroupUin);
// TRUE when the discussion with this number exists in the own contact data.
FOLIO_EXPORT BOOL IsDiscussExist(DWORD dwDiscussUin);

}  // namespace Util::Group
