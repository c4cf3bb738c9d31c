// Whether the host application is locked (the user stepped away and locked the client).
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace Util::Misc {

FOLIO_EXPORT BOOL IsAppLocked();

}  // namespace Util::Misc
