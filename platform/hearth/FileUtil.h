// Host paths: a path may begin with an alias ("UserSysWinTemp:Folio\\") that the host
// resolves to a folder of the machine. "UserSysWinTemp" and "GlobalSysTemp" are preset to the
// machine's temporary folder, "GlobalSysRoot" (the host's machine-wide data folder) to its
// "folio-root" folder; alias names are compared without regard to case.
#pragma once

#include <string>

#include "com/Export.h"
#include "hearth/JMString.h"

namespace FS {

// The plain file-system path of a host path: a known alias is replaced by its folder and the
// separators become '/'; "osroot:" marks a path that is plain already. Other text is returned
// as it is.
FOLIO_EXPORT CJMStringW ConvertToPureFile(const CJMStringW& path);
// Creates the folder of a host path with the folders above it; TRUE when it exists afterwards.
FOLIO_EXPORT BOOL CreateFolder(const CJMStringW& path);
// Deletes the folder of a host path with everything in it; TRUE when it is gone afterwards.
FOLIO_EXPORT BOOL DeleteFolder(const CJMStringW& path);
// TRUE when the host path names an existing folder.
FOLIO_EXPORT BOOL IsFolder(const CJMStringW& path);

}  // namespace FS

namespace Util::FS {

// The last part of a path (after its last '\\', '/' or alias colon); the whole text without one.
FOLIO_EXPORT CJMStringW GetFileName(const CJMStringW& path);

}  // namespace Util::FS

namespace hearth::sim {

// Points an alias (without its colon) at a folder; an empty folder removes it.
FOLIO_EXPORT void SetPathAlias(const std::wstring& alias, const std::wstring& folder);

}  // namespace hearth::sim
