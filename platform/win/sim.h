// Control surface of the emulated Windows subset for the host and the tests.
#pragma once

#include <string>
#include <vector>

#include "com/ComTypes.h"
#include "com/Export.h"
#include "win/WinTypes.h"

namespace win::sim {

// One running process as a snapshot lists it.
struct ProcessInfo {
    DWORD dwProcessId = 0;
    DWORD dwParentProcessId = 0;
    std::wstring exeFile;  // the executable's file name, as "Host.exe"
};

// The processes snapshots list from now on, in this order.
FOLIO_EXPORT void SetProcesses(std::vector<ProcessInfo> processes);
// Adds a process of that executable (with a new id, a child of this one) and returns its id.
FOLIO_EXPORT DWORD StartProcess(const std::wstring& exeFile);
// Removes every process of that executable name (compared exactly).
FOLIO_EXPORT void EndProcesses(const std::wstring& exeFile);
// Back to the one process of the emulated machine: this one, as "folio-host.exe".
FOLIO_EXPORT void ResetProcesses();
// Snapshots cannot be taken while set.
FOLIO_EXPORT void SetSnapshotsFail(bool fail);
// Snapshots taken and not closed yet.
FOLIO_EXPORT int OpenSnapshotCount();

// Top-level windows (win/Window.h): minimise one as the user would, and see the ShowWindow calls.
FOLIO_EXPORT void SetWindowMinimised(HWND hWnd, bool minimised);
struct ShowCall {
    HWND hWnd;
    int nCmdShow;
    friend bool operator==(const ShowCall&, const ShowCall&) = default;
};
FOLIO_EXPORT std::vector<ShowCall> ShowWindowCalls();
// Maximises (or restores) the window with the given restored rectangle, and reads that
// rectangle back.
FOLIO_EXPORT void SetWindowZoomed(HWND hWnd, bool zoomed, const RECT& rcNormal);
FOLIO_EXPORT RECT WindowNormalRect(HWND hWnd);
FOLIO_EXPORT void ResetWindows();

}  // namespace win::sim
