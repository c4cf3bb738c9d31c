// Control surface of the common-server-configuration manager's downloads.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/Unknown.h"

namespace calyx::sim {

// A ready service object for the host core.
FOLIO_EXPORT CJMComPtr<IUnknown> NewCscMgr();

// How downloads answer from now on: after `dwDelayMs` on the UI loop, successful or not; a
// refused one fails at once (E_FAIL) and never answers.
struct CscDownloadAnswer {
    bool bSuccess = true;
    DWORD dwDelayMs = 200;
    bool bRefused = false;
};
FOLIO_EXPORT void SetCscDownloadAnswer(const CscDownloadAnswer& answer);

// The downloads asked for, in order: the request's text fields as "key=value" lines, and the
// local file a successful one gave ("downloadfolder" + "name").
struct CscDownload {
    std::wstring request;
    std::wstring file;
};
FOLIO_EXPORT std::vector<CscDownload> CscDownloads();
FOLIO_EXPORT void ResetCscMgr();

}  // namespace calyx::sim
