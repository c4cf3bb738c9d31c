// Control surface of the emulated files: paths that exist on the machine besides the real
// file system (a Windows path as "C:\\Program Files\\App\\app.exe").
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "com/Export.h"
#include "win/WinTypes.h"

namespace win::sim {

FOLIO_EXPORT void AddFile(const std::wstring& path);
FOLIO_EXPORT void RemoveFile(const std::wstring& path);
FOLIO_EXPORT void ClearFiles();

// The real files behind win/FileApi.h: from now on at most `u64Bytes` more bytes are written to
// the file of that path (all its handles together), as on a disk that is full after them.
FOLIO_EXPORT void LimitWrites(const std::wstring& path, ULONGLONG u64Bytes);
FOLIO_EXPORT void ClearWriteLimits();
// Every text given to OutputDebugStringW, in order.
FOLIO_EXPORT std::vector<std::wstring> DebugOutput();
FOLIO_EXPORT void ClearDebugOutput();
// Views made by MapViewOfFile and not unmapped yet.
FOLIO_EXPORT std::size_t MappedViewCount();

}  // namespace win::sim
