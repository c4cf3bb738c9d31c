// Control surface of the host's device-state service (IAVDeviceStateMgr): a service that
// records the device-state codes it is handed.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/Unknown.h"

namespace calyx::sim {

// A new service (register it under IAVDeviceStateMgr's id) recording into DeviceStates.
FOLIO_EXPORT CJMComPtr<IUnknown> NewAVDeviceStateMgr();
// "uin device code reserved" per SetDeviceState, in order.
FOLIO_EXPORT std::vector<std::string> DeviceStates();
FOLIO_EXPORT void ClearDeviceStates();

}  // namespace calyx::sim
