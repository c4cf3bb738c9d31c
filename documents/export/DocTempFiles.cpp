#include "documents/export/DocTempFiles.h"

#include "base/CoreUtil.h"
#include "hearth/FileUtil.h"
#include "win/FileApi.h"

namespace Folio::DocExport {

CJMStringW GetTempDocFolder() {
    CJMStringW strFolder = CJMStringW(L"GlobalSysTemp:") + CoreGetPluginName() + L"\\";
    if (!FS::IsFolder(strFolder)) FS::CreateFolder(strFolder);
    return strFolder;
}

CJMStringW GetTempDocFolderPath() { return FS::ConvertToPureFile(GetTempDocFolder()); }

CJMStringW GetTempDocFileName() {
    wchar_t szName[MAX_PATH + 1] = {};
    if (GetTempFileNameW(GetTempDocFolderPath().GetString(), L"", 0, szName) == 0) return CJMStringW();
    return CJMStringW(szName);
}

}  // namespace Folio::DocExport
