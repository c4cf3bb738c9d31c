// Snapshots of the running processes of the emulated platform: take one, walk it entry by
// entry, close it. The process list is what the control surface set (win/sim.h).
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"
#include "win/WinTypes.h"

constexpr DWORD TH32CS_SNAPPROCESS = 0x00000002;
constexpr DWORD MAX_PATH = 260;

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~static_cast<ULONG_PTR>(0));

// One process of a snapshot. The caller sets dwSize to the size of the record before the
// first call; the executable name is cut to MAX_PATH - 1 characters.
struct PROCESSENTRY32W {
    DWORD dwSize;
    DWORD th32ProcessID;
    DWORD th32ParentProcessID;
    wchar_t szExeFile[MAX_PATH];
};

// A snapshot of the processes as they are now (only TH32CS_SNAPPROCESS is known; the process
// id is not read); INVALID_HANDLE_VALUE when it cannot be taken.
FOLIO_EXPORT HANDLE CreateToolhelp32Snapshot(DWORD dwFlags, DWORD th32ProcessID);
// The first and the next process of a snapshot; FALSE at the end, for a handle that is not an
// open snapshot, a null record or one whose dwSize is too small.
FOLIO_EXPORT BOOL Process32FirstW(HANDLE hSnapshot, PROCESSENTRY32W* pEntry);
FOLIO_EXPORT BOOL Process32NextW(HANDLE hSnapshot, PROCESSENTRY32W* pEntry);
// Closes a snapshot or a process handle (win/Process.h); FALSE for a handle that is not an open one.
FOLIO_EXPORT BOOL CloseHandle(HANDLE hObject);
