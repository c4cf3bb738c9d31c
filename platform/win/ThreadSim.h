// Control surface of the emulated threads.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

namespace win::sim {

// While set, CreateThread makes no thread and returns null.
FOLIO_EXPORT void SetThreadCreationFails(bool fail);
// Threads made by CreateThread that have not ended yet.
FOLIO_EXPORT int RunningThreadCount();
// Threads that are suspended now (by themselves or created suspended).
FOLIO_EXPORT int SuspendedThreadCount();
// Waits (real time, up to `ms`) until exactly `count` threads are suspended; true when they are.
FOLIO_EXPORT bool WaitForSuspendedThreads(int count, DWORD ms);
// Waits (real time, up to `ms`) until no thread made by CreateThread runs; true when none does.
FOLIO_EXPORT bool WaitForThreadsToEnd(DWORD ms);

}  // namespace win::sim
