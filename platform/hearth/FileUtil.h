// Host paths: a path may begin with an alias ("UserSysWinTemp:Folio\\") that the host
// resolves to a folder of the machine.
#pragma once

#include <string>

#include "com/Export.h"
#include "hearth/JMString.h"

namespace FS {

// The plain file-system path of a host path: a known alias is replaced by its folder and the
// separators become '/'; "osroot:" marks a path that is plain already. Other text is returned
// as it is.
FOLIO_EXPORT CJMStringW ConvertToPureFile(const CJMStringW& path);

}  // namespace FS

namespace hearth::sim {

// Points an alias (without its colon) at a folder; an empty folder removes it.
FOLIO_EXPORT void SetPathAlias(const std::wstring& alias, const std::wstring& folder);

}  // namespace hearth::sim
