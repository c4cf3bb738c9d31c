// Control surface of the client's version numbers.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace keelson::sim {

// What Version::GetMajorVer and Version::GetMinorVer answer from now on.
FOLIO_EXPORT void SetClientVersion(DWORD dwMajor, DWORD dwMinor);

}  // namespace keelson::sim
