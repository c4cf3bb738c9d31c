// The host's and the tests' side of the dead queue (hearth/DeadQueue.h).
#pragma once

#include "hearth/DeadQueue.h"

namespace hearth::sim {

// How many functions wait under that number.
FOLIO_EXPORT int DeadQueueCount(DWORD dwOrder);
// Runs and forgets every waiting function, as the host does at shutdown.
FOLIO_EXPORT void RunDeadQueue();

}  // namespace hearth::sim
