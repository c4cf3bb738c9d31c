// The host's time functions; all read the process clock.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace Util::Time {

// Milliseconds of the monotonic tick count.
FOLIO_EXPORT ULONGLONG GetTickCount64();
// The elapsed-time clock: milliseconds since the process clock started (a manual clock moves
// it with the ticks).
FOLIO_EXPORT ULONGLONG GetElapsedTime();
// The server-corrected current time in seconds since 1970 (the process's wall clock here).
FOLIO_EXPORT ULONGLONG GetRegulatedTime();
// The same time in milliseconds.
FOLIO_EXPORT ULONGLONG GetRegulatedMilliTime();
// The server time of this login in seconds since 1970 (0 before a login is known).
FOLIO_EXPORT DWORD GetLoginServerTime();

}  // namespace Util::Time
