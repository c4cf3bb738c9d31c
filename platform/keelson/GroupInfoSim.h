// Control surface of the group names and the group mute service.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/Unknown.h"

namespace keelson::sim {

// The group's name (an empty name removes it).
FOLIO_EXPORT void SetGroupName(DWORD dwGroupUin, const std::wstring& name);
// A new mute service (register it under GroupBanMgr's id); it answers from the values below.
FOLIO_EXPORT CJMComPtr<IUnknown> NewGroupBanMgr();
// The member's mute time stamp (0: not muted) and the whole group's mute.
FOLIO_EXPORT void SetMemberBanTimeStamp(DWORD dwGroupUin, DWORD dwMemberUin, DWORD dwTimeStamp);
FOLIO_EXPORT void SetGroupAllBanning(DWORD dwGroupUin, bool bAllBanning);
// Forgets the names and the mutes.
FOLIO_EXPORT void ResetGroupInfo();

}  // namespace keelson::sim
