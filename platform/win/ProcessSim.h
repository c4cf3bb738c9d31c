// Control surface of processes: the exit code of each process ended, the process handles
// still open, and how busy the calling thread is.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "com/Export.h"
#include "com/ComTypes.h"

namespace win::sim {

// The exit code TerminateProcess gave the process, none when it was not ended.
FOLIO_EXPORT std::optional<DWORD> ProcessExitCode(DWORD dwProcessId);
FOLIO_EXPORT int OpenProcessHandleCount();
// The share of the clock's time, in percent (0 to 100, 10 at start), that the calling thread
// has been busy, as GetThreadTimes tells it.
FOLIO_EXPORT void SetThreadBusyPercent(DWORD dwPercent);
// A CreateProcessW call as it was made.
struct CreateProcessCall {
    std::wstring applicationName;  // empty for none
    std::wstring commandLine;
    BOOL bInheritHandles = FALSE;
    DWORD dwCreationFlags = 0;
    DWORD dwStartupFlags = 0;
    WORD wShowWindow = 0;
    DWORD dwProcessId = 0;  // 0 when nothing was started
};
FOLIO_EXPORT std::vector<CreateProcessCall> CreateProcessCalls();
// The program at that path (compared without case): CreateProcessW adds a process of its file
// name and then calls `start` with the new process's id. An empty function removes it.
FOLIO_EXPORT void RegisterProgram(const std::wstring& path, std::function<void(DWORD dwProcessId)> start);
// No recorded calls, no registered programs.
FOLIO_EXPORT void ResetCreatedProcesses();
// Forgets the exit codes.
FOLIO_EXPORT void ClearProcessExits();

}  // namespace win::sim
