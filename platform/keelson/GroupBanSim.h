// Control surface of the group mute service.
#pragma once

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/Unknown.h"

namespace keelson::sim {

// A new mute service (register it under GroupBanMgr's id); it answers from the values below.
FOLIO_EXPORT CJMComPtr<IUnknown> NewGroupBanMgr();
// The member's mute time stamp (0: not muted) and the whole group's mute.
FOLIO_EXPORT void SetMemberBanTimeStamp(DWORD dwGroupUin, DWORD dwMemberUin, DWORD dwTimeStamp);
FOLIO_EXPORT void SetGroupAllBanning(DWORD dwGroupUin, bool bAllBanning);
// Forgets the mutes.
FOLIO_EXPORT void ResetGroupBan();

}  // namespace keelson::sim
