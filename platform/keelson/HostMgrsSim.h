// Control surface of the group manager and the common-server-configuration manager: ready
// service objects for the host core and the world they answer from.
#pragma once

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

namespace keelson::sim {

// A new group manager (register it under GroupMgr's id); it knows the groups set below.
FOLIO_EXPORT CJMComPtr<IUnknown> NewGroupMgr();
// A member of a group with its roles (the group comes into being with its first member).
FOLIO_EXPORT void SetGroupMember(DWORD dwGroupUin, DWORD dwUin, bool admin, bool creator);
// The own account only visits this public group (Util::Group::IsVisitorInPublicGroup).
FOLIO_EXPORT void SetVisitorInPublicGroup(DWORD dwGroupUin, bool visitor);
// A new configuration manager (register it under CSCMgr's id); it answers the data set below.
FOLIO_EXPORT CJMComPtr<IUnknown> NewCSCMgr();
// The configuration's current data (the manager keeps the bag; null removes it).
FOLIO_EXPORT void SetCSCConfigData(DWORD dwConfigId, IJMData* pData);
// Forgets every group member, visited group and configuration.
FOLIO_EXPORT void ResetHostMgrs();

}  // namespace keelson::sim
