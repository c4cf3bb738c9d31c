// Control surface of the emulated files: paths that exist on the machine besides the real
// file system (a Windows path as "C:\\Program Files\\App\\app.exe").
#pragma once

#include <string>

#include "com/Export.h"

namespace win::sim {

FOLIO_EXPORT void AddFile(const std::wstring& path);
FOLIO_EXPORT void RemoveFile(const std::wstring& path);
FOLIO_EXPORT void ClearFiles();

}  // namespace win::sim
