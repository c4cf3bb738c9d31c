// The host's common-server-configuration manager: configuration data the servers deliver, by
// configuration id, and files downloaded on request.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// The listener of one configuration: the servers delivered new data for it. The first and
// third values carry nothing a listener reads.
struct IAppCSCMiscSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnConfigEvt(DWORD dwValue, IJMData* pData, DWORD dwValue2) = 0;
};
FOLIO_DECLARE_IID(IAppCSCMiscSink, "{6E2F4B81-7C35-4D09-A1E6-3B58C9D7F214}");

// The end of a file download: `bSuccess` and the download's key; on success the reply holds
// "downloadfile", the local file.
struct IAppCSCDownloadSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnDownloadComplete(BOOL bSuccess, DWORD dwKey, IJMData* pReply) = 0;
};
FOLIO_DECLARE_IID(IAppCSCDownloadSink, "{C41A9D27-6E3B-4F05-B8D2-17A4E9C3F650}");

// Reached through the plug-in core by this id.
struct CSCMgr : IUnknown {
    // The current data of the configuration *pdwConfigId, with a reference for the caller;
    // E_FAIL and null when the servers delivered none.
    virtual HRESULT STDMETHODCALLTYPE GetCurrentConfigData(DWORD* pdwConfigId, IJMData** ppData) = 0;
    // Tells `pSink` of every new delivery of the configuration until it is removed; adding a
    // sink twice keeps it once. E_POINTER for a null sink.
    virtual HRESULT STDMETHODCALLTYPE AddCSCMiscSink(DWORD dwConfigId, IAppCSCMiscSink* pSink) = 0;
    // S_FALSE when the sink was not added for that configuration.
    virtual HRESULT STDMETHODCALLTYPE RemoveCSCMiscSink(DWORD dwConfigId, IAppCSCMiscSink* pSink) = 0;
    // Downloads the file of the request bag ("category", "name", "zipmd5", "url", "isfile",
    // "downloadfolder"); the answer comes to `pSink` later. E_FAIL when it is refused.
    virtual HRESULT STDMETHODCALLTYPE DownloadFile(IJMData* pRequest, IAppCSCDownloadSink* pSink) = 0;
};
FOLIO_DECLARE_IID(CSCMgr, "{28F7B4EB-A313-4F2E-BE54-9ABE12E2C1BB}");
