// A group's code (the number the server knows it by) and back.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace Util::Group {

// The code of the group with this account number; 0 when it has none.
FOLIO_EXPORT DWORD GetGroupCodeByUin(DWORD dwGroupUin);
// The same, under the name the speed test's server command uses.
inline DWORD GetCodeByUin(DWORD dwGroupUin) { return GetGroupCodeByUin(dwGroupUin); }
// The account number of the group with this code; 0 for an unknown code.
FOLIO_EXPORT DWORD GetGroupUinByCode(DWORD dwGroupCode);
// The same look-up.
inline DWORD GetUinByCode(DWORD dwGroupCode) { return GetGroupUinByCode(dwGroupCode); }

}  // namespace Util::Group
