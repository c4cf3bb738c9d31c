// The host's dead queue: functions a library leaves to run when the host shuts down, ordered
// by their number (lower first; equal numbers in the order they were added).
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"

namespace Util::Misc {

using DeadQueueFunc = void (*)();
// FALSE for a null function.
FOLIO_EXPORT BOOL AddToDeadQueue(DWORD dwOrder, DeadQueueFunc pfn);

}  // namespace Util::Misc
