// The host's record of UI tasks: what runs between a start and its end, and how long it took.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace Util::Misc {

// Marks the start and the end of the task `pszName` on the calling thread; the end writes one
// record ("TaskLog", level 1) with the name and the milliseconds it took. Tasks may nest.
FOLIO_EXPORT void LogTaskStart(LPCWSTR pszName);
FOLIO_EXPORT void LogTaskEnd(LPCWSTR pszName);

}  // namespace Util::Misc
