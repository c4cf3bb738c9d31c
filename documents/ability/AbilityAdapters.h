// The listener adapters of the document-share ability and of its manager.
#pragma once

#include "FolioAbility.h"
#include "base/ListenerAdapter.h"
#include "keelson/FileTransfer.h"

// Carries the file store's scan and upload events to methods of an owner; CHttpDocTlvAbility binds
// one to each of the four callbacks.
FOLIO_ADAPTER_KIND(CFileStoreEventExt, IJMFileStoreEventExt, ::Folio::EAdapterLock::None) {
public:
    // The owner finds its job by bsFile and n64TaskId together; sizes, hashes and the error code
    // come in the pResult bag.
    FOLIO_ADAPTER_CALLBACK(OnScanProgress, (ULONGLONG n64TaskId, BSTR bsFile, IJMData * pResult),
                           (n64TaskId, bsFile, pResult))
    FOLIO_ADAPTER_CALLBACK(OnScanEnd, (ULONGLONG n64TaskId, BSTR bsFile, IJMData * pResult), (n64TaskId, bsFile, pResult))
    FOLIO_ADAPTER_CALLBACK(OnUploadProgress, (ULONGLONG n64TaskId, BSTR bsFile, IJMData * pResult),
                           (n64TaskId, bsFile, pResult))
    FOLIO_ADAPTER_CALLBACK(OnUploadEnd, (ULONGLONG n64TaskId, BSTR bsFile, IJMData * pResult),
                           (n64TaskId, bsFile, pResult))
};
FOLIO_ADAPTER_PTR(CFileStoreEventExt);

// Carries the transfer service's answers to upload and download requests. The owner compares
// dwRequestId with the number it sent and rejects an answer that differs.
FOLIO_ADAPTER_KIND(CGVideoFileTransEventExt, IGVideoFileTransEventExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnUploadBegin,
                           (DWORD dwRequestId, BSTR bsFile, BSTR bsFileId, BSTR bsServer, DWORD dwPort, BSTR bsServerKey,
                            BSTR bsFileIndex),
                           (dwRequestId, bsFile, bsFileId, bsServer, dwPort, bsServerKey, bsFileIndex))
    FOLIO_ADAPTER_CALLBACK(OnUploadFailed, (DWORD dwRequestId, BSTR bsFile, DWORD dwCode), (dwRequestId, bsFile, dwCode))
    FOLIO_ADAPTER_CALLBACK(OnDownloadBegin,
                           (DWORD dwRequestId, BSTR bsFileId, BSTR bsHost, BSTR bsDownloadPath, BSTR bsKey, DWORD dwPort),
                           (dwRequestId, bsFileId, bsHost, bsDownloadPath, bsKey, dwPort))
    FOLIO_ADAPTER_CALLBACK(OnDownloadFailed, (DWORD dwRequestId, BSTR bsFileId, DWORD dwCode),
                           (dwRequestId, bsFileId, dwCode))
};
FOLIO_ADAPTER_PTR(CGVideoFileTransEventExt);

// Lets a manager answer requests for an ability; CCommonAbilityMgr hands this listener out from
// GetExtension.
FOLIO_ADAPTER_KIND(CFolioExt, IFolioExt, ::Folio::EAdapterLock::None) {
public:
    // The bound method wants ppLogic to point to a null pointer and stores a referenced object
    // there, which the asker must release.
    FOLIO_ADAPTER_CALLBACK(QuerySpecialLogic, (DWORD dwType, DWORD dwNumber, IFolioAbilityLogic * *ppLogic, IJMData * pData),
                           (dwType, dwNumber, ppLogic, pData))
};
FOLIO_ADAPTER_PTR(CFolioExt);
