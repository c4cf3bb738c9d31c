// Control surface of process endings: the exit code of each process ended, and the process
// handles still open.
#pragma once

#include <optional>

#include "com/Export.h"
#include "com/ComTypes.h"

namespace win::sim {

// The exit code TerminateProcess gave the process, none when it was not ended.
FOLIO_EXPORT std::optional<DWORD> ProcessExitCode(DWORD dwProcessId);
FOLIO_EXPORT int OpenProcessHandleCount();
// Forgets the exit codes.
FOLIO_EXPORT void ClearProcessExits();

}  // namespace win::sim
