// What the host knows of other accounts beyond their names: whether one is a buddy, its
// contact flags; and the one-to-one avoidance flag of a buddy.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace Util::Contact {

// TRUE when the account is in the own buddy list.
FOLIO_EXPORT BOOL IsBuddy(DWORD dwUin);
// TRUE when contact flag `dwFlag` of the account holds.
FOLIO_EXPORT BOOL IsNewFlagValid(DWORD dwUin, DWORD dwFlag);
// TRUE when value-added flag `dwFlag` of the account holds.
FOLIO_EXPORT BOOL IsVASFlagValid(DWORD dwUin, DWORD dwFlag);

}  // namespace Util::Contact

namespace Util::Misc::Wistra {

// TRUE when the account is an interactive-live user.
FOLIO_EXPORT BOOL IsWistraUser(DWORD dwUin);

}  // namespace Util::Misc::Wistra

namespace Util::Misc::C2CAvodiance {

// TRUE when the buddy's one-to-one messages are to be shown without disturbing the user.
FOLIO_EXPORT BOOL GetC2CAvoidanceFlag(DWORD dwUin);

}  // namespace Util::Misc::C2CAvodiance
