// The plug-in's temporary document folder and unique temporary files in it.
#pragma once

#include "hearth/JMString.h"

namespace Folio::DocExport {

// "GlobalSysTemp:" + the plug-in's name + "\\", created when missing.
CJMStringW GetTempDocFolder();
// The plain file-system form of that folder.
CJMStringW GetTempDocFolderPath();
// A new, empty file with a unique name in the folder (plain file-system form); empty on failure.
CJMStringW GetTempDocFileName();

}  // namespace Folio::DocExport
