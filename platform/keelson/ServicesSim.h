// Control surface of the contact library's small services: the group-video state and the
// user settings store. The host registers one of each; tests set and read them through the
// services' own interfaces.
#pragma once

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/Unknown.h"

namespace keelson::sim {

// A new group-video service (register it under IGroupVideoService's id); every group starts
// at state 0 (no video).
FOLIO_EXPORT CJMComPtr<IUnknown> NewGroupVideoService();
// A new user settings store (register it under IRegistryService's id), empty; when
// `bWritesFail`, every write fails and stores nothing; when `bReadsFail`, every read of a
// number or text fails.
FOLIO_EXPORT CJMComPtr<IUnknown> NewRegistryService(bool bWritesFail = false, bool bReadsFail = false);

}  // namespace keelson::sim
