// Control surface of the group manager and the common-server-configuration manager: ready
// service objects for the host core and the world they answer from.
#pragma once

#include <cstddef>
#include <vector>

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
// The sinks added for the configuration.
FOLIO_EXPORT std::size_t CSCMiscSinkCount(DWORD dwConfigId);
// The servers deliver new data for the configuration: it becomes the current data and every
// sink of the configuration hears OnConfigEvt (0, the data, 0); their results in order.
FOLIO_EXPORT std::vector<HRESULT> RaiseCSCConfigChange(DWORD dwConfigId, IJMData* pData);
// Forgets every group member, visited group, configuration and sink.
FOLIO_EXPORT void ResetHostMgrs();

}  // namespace keelson::sim
