// Control surface of the accounts' presence: every account is online until set otherwise.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace keelson::sim {

FOLIO_EXPORT void SetOnline(DWORD dwUin, bool online);
// Every account online again.
FOLIO_EXPORT void ResetPresence();

}  // namespace keelson::sim
