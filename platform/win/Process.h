// Processes of the emulated platform: opening one by id and ending it.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

constexpr DWORD PROCESS_TERMINATE = 0x0001;
constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400;

// A handle to a running process (CloseHandle closes it); null for a process that does not run.
FOLIO_EXPORT HANDLE OpenProcess(DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwProcessId);
// Ends the process of a handle opened with PROCESS_TERMINATE: it leaves the process list, its
// windows go, and its exit code is kept (win/ProcessSim.h). FALSE otherwise.
FOLIO_EXPORT BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode);

constexpr DWORD CREATE_NO_WINDOW = 0x08000000;
constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;

struct STARTUPINFOW {
    DWORD cb;
    LPWSTR lpReserved;
    LPWSTR lpDesktop;
    LPWSTR lpTitle;
    DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    BYTE* lpReserved2;
    HANDLE hStdInput, hStdOutput, hStdError;
};

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};

// Starts the program registered under the executable's path (win/ProcessSim.h): the
// application name, or else the command line's first word (quotes taken off). The call is
// recorded either way; without such a program FALSE with ERROR_FILE_NOT_FOUND. The process
// and thread handles are closed with CloseHandle.
FOLIO_EXPORT BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine, void* lpProcessAttributes,
                                 void* lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                                 void* lpEnvironment, LPCWSTR lpCurrentDirectory, STARTUPINFOW* lpStartupInfo,
                                 PROCESS_INFORMATION* lpProcessInformation);

// The calling thread: a pseudo handle that names it for GetThreadTimes.
FOLIO_EXPORT HANDLE GetCurrentThread();
// The thread's times in 100 ns units: creation and exit (0 here), kernel and user time. The
// emulated thread is busy for a share of the process clock's time (win/ProcessSim.h), all of
// it user time. FALSE for another handle or a null output.
FOLIO_EXPORT BOOL GetThreadTimes(HANDLE hThread, FILETIME* pCreationTime, FILETIME* pExitTime, FILETIME* pKernelTime,
                                 FILETIME* pUserTime);
