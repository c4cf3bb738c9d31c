// The host's view of the machine: how many processor cores it has.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

namespace Util::Misc {

// The processor cores of the machine; 0 when the host could not tell.
FOLIO_EXPORT DWORD GetCPUCores();

}  // namespace Util::Misc
