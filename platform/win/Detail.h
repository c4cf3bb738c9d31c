// What the parts of the emulated Windows subset tell each other (not for callers).
#pragma once

#include <string>

#include "win/SysInfo.h"
#include "win/WinUser.h"

namespace win::detail {

// The machine's form of a Windows path: UTF-8, '\\' read as '/', doubled separators as one.
std::string NativePath(const std::wstring& path);

// User32's per-monitor DPI entry points, handed out by GetProcAddress when supported.
bool PerMonitorDpiSupported();
BOOL LogicalToPhysicalPointForPerMonitorDPI(HWND hWnd, POINT* pPoint);
DPI_AWARENESS_CONTEXT SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT context);

// A cursor resource of a module of the host (win/ModuleSim.h): its name "<module>.dll#<id>".
bool HostModuleCursor(HMODULE hModule, WORD wId, std::wstring* pName);

// kernel32's processor description, handed out by GetProcAddress.
BOOL GetLogicalProcessorInformation(SYSTEM_LOGICAL_PROCESSOR_INFORMATION* pBuffer, DWORD* pdwReturnedLength);

// The process table of the snapshots.
bool HasProcess(DWORD dwProcessId);
bool RemoveProcess(DWORD dwProcessId);
// The executable name of a listed process; false for one that is not listed.
bool ProcessExeFile(DWORD dwProcessId, std::wstring* pExeFile);
// The process and access of an open process handle; false for any other handle.
bool OpenProcessOf(HANDLE hProcess, DWORD* pdwProcessId, DWORD* pdwAccess);
// Closes a handle that is not a snapshot; FALSE when it is no open handle either.
BOOL CloseOtherHandle(HANDLE hObject);
// The windows of a process that ended go with it.
void DestroyWindowsOfProcess(DWORD dwProcessId);
// For a window made with CreateWindowExW: sets its visibility and gives the one before; false
// for any other handle (ShowWindow keeps those itself).
bool ShowCreatedWindow(HWND hWnd, bool bVisible, BOOL* pbWasVisible);

}  // namespace win::detail
