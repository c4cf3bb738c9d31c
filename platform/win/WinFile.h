// File tests of the emulated platform.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

// 0 when the path names an existing file or folder (mode 0 tests existence only), else -1.
// As on Windows, trailing spaces and dots of the path are not part of it and case does not
// matter for the files the control surface added (win/FileSim.h); other paths are looked up
// in the machine's own file system with '\\' read as '/'.
FOLIO_EXPORT int _waccess(LPCWSTR pszPath, int nMode);
