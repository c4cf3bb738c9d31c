// Modules of the emulated platform: the system libraries a caller may load and the functions
// they export, the thread's last error, and the host's safe loader.
//
// The emulated machine knows "User32.dll" and "kernel32.dll" (names compared without regard
// to case, ".dll" optional). A function a system lacks is not exported: GetProcAddress then
// answers null (win/ModuleSim.h says which are missing).
#pragma once

#include "com/Export.h"
#include "win/WinError.h"
#include "win/WinTypes.h"

// An exported function, cast to its own type by the caller (a function type without
// parameters, so that the casts either way are plain).
using FARPROC = void (*)();

FOLIO_EXPORT DWORD GetLastError();
FOLIO_EXPORT void SetLastError(DWORD dwError);

// Each load takes one reference on the module; null (ERROR_MOD_NOT_FOUND) for an unknown one.
FOLIO_EXPORT HMODULE LoadLibraryW(LPCWSTR pszName);
// The module without a new reference; the known system modules are always there.
FOLIO_EXPORT HMODULE GetModuleHandleW(LPCWSTR pszName);
FOLIO_EXPORT BOOL FreeLibrary(HMODULE hModule);
// Null (ERROR_PROC_NOT_FOUND) for a function the module does not export.
FOLIO_EXPORT FARPROC GetProcAddress(HMODULE hModule, LPCSTR pszProcName);

namespace Util::Sys {

// The host's loader of system libraries (from the system folder only); as LoadLibraryW.
FOLIO_EXPORT HMODULE SafeLoadLibrary(LPCWSTR pszName);

}  // namespace Util::Sys
