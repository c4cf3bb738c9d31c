// Control surface of the user's numbered auto-refuse switches (IAutoRefuseService).
#pragma once

#include "com/ComPtr.h"
#include "com/ComTypes.h"
#include "com/Export.h"
#include "com/Unknown.h"

namespace keelson::sim {

// A new auto-refuse service (register it under IAutoRefuseService's id); it reads the switches
// below, every one 0 until set.
FOLIO_EXPORT CJMComPtr<IUnknown> NewAutoRefuseService();
FOLIO_EXPORT void SetAutoRefuseSetting(DWORD dwNumber, DWORD dwValue);
FOLIO_EXPORT void ResetAutoRefuseSettings();

}  // namespace keelson::sim
