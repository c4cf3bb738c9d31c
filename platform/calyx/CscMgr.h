// The host's common-server-configuration manager: files the servers hand out, downloaded on
// request.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

// The end of a file download: `bSuccess` and the download's key; on success the reply holds
// "downloadfile", the local file.
struct IAppCSCDownloadSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnDownloadComplete(BOOL bSuccess, DWORD dwKey, IJMData* pReply) = 0;
};
FOLIO_DECLARE_IID(IAppCSCDownloadSink, "{C41A9D27-6E3B-4F05-B8D2-17A4E9C3F650}");

// Reached through the plug-in core by its id.
struct ICSCMgr : IUnknown {
    // Downloads the file of the request bag ("category", "name", "zipmd5", "url", "isfile",
    // "downloadfolder"); the answer comes to `pSink` later. E_FAIL when it is refused.
    virtual HRESULT STDMETHODCALLTYPE DownloadFile(IJMData* pRequest, IAppCSCDownloadSink* pSink) = 0;
};
FOLIO_DECLARE_IID(ICSCMgr, "{28F7B4EB-A313-4F2E-BE54-9ABE12E2C1BB}");

namespace Util::Calyx {

// The own account number, as the audio/video library knows it.
FOLIO_EXPORT DWORD GetSelfUin();

}  // namespace Util::Calyx
