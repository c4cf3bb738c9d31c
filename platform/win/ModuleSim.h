// Control surface of the emulated modules: functions a system lacks, and how many references
// the loads of a module hold.
#pragma once

#include <string>
#include <vector>

#include "com/Export.h"
#include "win/WinTypes.h"

namespace win::sim {

// Whether the module's function is missing from now on (module names as LoadLibraryW takes
// them). User32's per-monitor DPI functions follow SetPerMonitorDpiSupported as well.
FOLIO_EXPORT void SetProcMissing(const std::wstring& module, const std::string& procName, bool missing);
// References LoadLibraryW took on the module and FreeLibrary has not given back.
FOLIO_EXPORT int ModuleLoadCount(const std::wstring& module);
// A module the host process has loaded besides the system's (such as "Optic.dll"): from now
// on GetModuleHandleW finds it, and LoadCursorW finds the cursor resources of those ids in
// it. A second load adds its cursors; the handle stays.
FOLIO_EXPORT HMODULE LoadHostModule(const std::wstring& name, const std::vector<WORD>& cursorIds);
FOLIO_EXPORT void UnloadHostModules();
// Every function present again.
FOLIO_EXPORT void ResetModules();

}  // namespace win::sim
