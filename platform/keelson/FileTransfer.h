// The host's storage services and its group file-transfer service, and the events they
// raise. The storage services are the listeners of their extension point; each takes a call
// when it implements the method of that name. Their events go to the listeners of the event
// points.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// A storage service: scans a file (its MD5 and SHA texts) and uploads it into the file store.
// The result bag of ScanFile receives "n64TaskId".
struct IJMFileStoreExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ScanFile(BSTR bsFile, DWORD dwReserved, IJMData* pResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE StopScanFile(BSTR bsFile, DWORD dwReserved, IJMData* pResult) = 0;
    // The upload parameters carry "strFileId", "strServer", "nPort", "strServerKey", "strFileIndex".
    virtual HRESULT STDMETHODCALLTYPE UploadFile(BSTR bsFile, IJMData* pUploadParam, IJMData* pResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE StopUploadFile(BSTR bsFile, DWORD dwReserved, IJMData* pResult) = 0;
};
FOLIO_DECLARE_IID(IJMFileStoreExt, "{DBC176E8-EE88-4929-B9B9-6E48C63B2A49}");

// The storage events; the bag carries "dwErrorCode" and the stage's own values
// ("n64ScanedSize"; "strMd5", "strSha", "dwSize"; "n64UploadedSize").
struct IJMFileStoreEventExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnScanProgress(ULONGLONG n64TaskId, BSTR bsFile, IJMData* pResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnScanEnd(ULONGLONG n64TaskId, BSTR bsFile, IJMData* pResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnUploadProgress(ULONGLONG n64TaskId, BSTR bsFile, IJMData* pResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnUploadEnd(ULONGLONG n64TaskId, BSTR bsFile, IJMData* pResult) = 0;
};
FOLIO_DECLARE_IID(IJMFileStoreEventExt, "{86F9CFCF-3626-4248-8854-93BD2AD68D6E}");

// The group file-transfer service: where a group's file goes up and where it comes down from.
// Each request answers TRUE when it was accepted; its outcome comes as an event.
struct IGVideoFileTrans : IUnknown {
    virtual BOOL STDMETHODCALLTYPE RequestUploadData(DWORD dwRequestId, BSTR bsFile, ULONGLONG u64Size, BSTR bsMd5,
                                                     BSTR bsSha, DWORD dwGroupUin, DWORD dwGroupCode) = 0;
    virtual BOOL STDMETHODCALLTYPE RequestDownloadData(DWORD dwRequestId, BSTR bsFileId, DWORD dwGroupUin,
                                                       DWORD dwGroupCode) = 0;
};
FOLIO_DECLARE_IID(IGVideoFileTrans, "{2397AEF0-7158-4386-8C8E-464C9DC868CD}");

struct IGVideoFileTransEventExt : IUnknown {
    // The upload of `bsFile` may go to the server and port with the key, as `bsFileId`.
    virtual HRESULT STDMETHODCALLTYPE OnUploadBegin(DWORD dwRequestId, BSTR bsFile, BSTR bsFileId, BSTR bsServer,
                                                    DWORD dwPort, BSTR bsServerKey, BSTR bsFileIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnUploadFailed(DWORD dwRequestId, BSTR bsFile, DWORD dwCode) = 0;
    // The file comes down from http(s)://host:port + path with the key.
    virtual HRESULT STDMETHODCALLTYPE OnDownloadBegin(DWORD dwRequestId, BSTR bsFileId, BSTR bsHost,
                                                      BSTR bsDownloadPath, BSTR bsKey, DWORD dwPort) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnDownloadFailed(DWORD dwRequestId, BSTR bsFileId, DWORD dwCode) = 0;
};
FOLIO_DECLARE_IID(IGVideoFileTransEventExt, "{E192FFF2-6BD6-40CB-8F15-9B25B5521FEB}");
