// The client's version numbers.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace Version {

// The public build number of the client.
FOLIO_EXPORT DWORD GetPubNo();
// The client's major and minor version.
FOLIO_EXPORT DWORD GetMajorVer();
FOLIO_EXPORT DWORD GetMinorVer();

}  // namespace Version
