// Control surface of processes: the exit code of each process ended, the process handles
// still open, and how busy the calling thread is.
#pragma once

#include <optional>

#include "com/Export.h"
#include "com/ComTypes.h"

namespace win::sim {

// The exit code TerminateProcess gave the process, none when it was not ended.
FOLIO_EXPORT std::optional<DWORD> ProcessExitCode(DWORD dwProcessId);
FOLIO_EXPORT int OpenProcessHandleCount();
// The share of the clock's time, in percent (0 to 100, 10 at start), that the calling thread
// has been busy, as GetThreadTimes tells it.
FOLIO_EXPORT void SetThreadBusyPercent(DWORD dwPercent);
// Forgets the exit codes.
FOLIO_EXPORT void ClearProcessExits();

}  // namespace win::sim
