// The document-share ability: the ranged page-file stream that also answers the host's
// numbered requests: the presentation program's release and file types, its prestart, a
// presentation exported to a page file (and uploaded to the group's file store), another
// member's page file downloaded and its pages handed out, a file's state, and the stop of all.
#pragma once

#include <map>

#include "FolioAbility.h"
#include "base/JMAsyncCallback.h"
#include "documents/ability/AbilityAdapters.h"
#include "documents/export/DocExportSinkAdapter.h"
#include "documents/pagefile/HttpDocTlvStream.h"

class CHttpDocTlvAbility : public IFolioAbilityLogic, public CHttpDocTlvStream {
public:
    // Download retries asked of the file-transfer service after a failure.
    static constexpr DWORD kMaxDownloadRetries = 30;
    // Paths longer than this get a "tmp" name.
    static constexpr int kMaxPathChars = 259;

    CHttpDocTlvAbility();
    ~CHttpDocTlvAbility() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override { return InternalQuery(riid, ppv); }
    ULONG STDMETHODCALLTYPE AddRef() override { return CDispathing::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return CDispathing::Release(); }

    // The automation face serves no caller: no type information, no names.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override { return CDispathing::GetTypeInfoCount(pctinfo); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT n, LCID lcid, ITypeInfo** ppTInfo) override {
        return CDispathing::GetTypeInfo(n, lcid, ppTInfo);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPWSTR* names, UINT count, LCID lcid, DISPID* ids) override {
        return CDispathing::GetIDsOfNames(riid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT* arg) override {
        return CDispathing::Invoke(id, riid, lcid, flags, params, result, info, arg);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DWORD dwId, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE Dispose() override;

    // The records of the pipelines, by source path or file id.
    std::size_t RecordCount() const { return m_mapExportingInfo.size(); }

protected:
    HRESULT InternalQuery(REFIID riid, void** ppv) override;

private:
    struct ExportingInfo {
        DWORD dwRequestId = 0;
        ULONGLONG n64TaskId = 0;
        DWORD dwJobId = 0;
        CJMStringW strSrcFile;
        CJMStringW strDstDir;
        CJMStringW strTlvFile;
        CJMStringW strFileId;
        CJMStringW strMd5;
        ULONGLONG u64FileSize = 0;
        BYTE cExportStage = 0;
        BYTE cPackStage = 0;
        BOOL bUpload = FALSE;
        BOOL bDownload = FALSE;
        DWORD dwRetries = 0;
        DWORD dwStartTick = 0;
        CJMComPtr<IJMData> spData;
    };
    using InfoMap = std::map<CJMStringW, ExportingInfo>;

    HRESULT GetPowerpointVersion(IJMData* pData);
    HRESULT PrestartPowerpoint(IJMData* pData);
    HRESULT GetSupportedFileTypes(IJMData* pData);
    HRESULT ExportPowerpointBase(IJMData* pData);
    HRESULT OpenPowerpointUrl(IJMData* pData);
    HRESULT GetPageDataOf(IJMData* pData);
    HRESULT GetFileState(IJMData* pData);

    HRESULT OnAsync(DWORD dwCallId);
    HRESULT OnExportProgress(DWORD dwJobId, BSTR bsSource, BSTR bsDestination, DWORD dwPercent, IJMData* pData);
    HRESULT OnExportComplete(DWORD dwJobId, BSTR bsSource, BSTR bsDestination, DWORD dwResult, IJMData* pData);
    HRESULT OnPackProgress(DWORD dwJobId, BSTR bsSource, BSTR bsDestination, DWORD dwPercent, IJMData* pData);
    HRESULT OnPackComplete(DWORD dwJobId, BSTR bsSource, BSTR bsDestination, DWORD dwResult, IJMData* pData);
    HRESULT OnScanProgress(ULONGLONG n64TaskId, BSTR bsFile, IJMData* pResult);
    HRESULT OnScanEnd(ULONGLONG n64TaskId, BSTR bsFile, IJMData* pResult);
    HRESULT OnUploadProgress(ULONGLONG n64TaskId, BSTR bsFile, IJMData* pResult);
    HRESULT OnUploadEnd(ULONGLONG n64TaskId, BSTR bsFile, IJMData* pResult);
    HRESULT OnUploadBegin(DWORD dwRequestId, BSTR bsFile, BSTR bsFileId, BSTR bsServer, DWORD dwPort, BSTR bsServerKey,
                          BSTR bsFileIndex);
    HRESULT OnUploadFailed(DWORD dwRequestId, BSTR bsFile, DWORD dwCode);
    HRESULT OnDownloadBegin(DWORD dwRequestId, BSTR bsFileId, BSTR bsHost, BSTR bsDownloadPath, BSTR bsKey, DWORD dwPort);
    HRESULT OnDownloadFailed(DWORD dwRequestId, BSTR bsFileId, DWORD dwCode);

    // The record of a scan or upload of that page file with that task.
    InfoMap::iterator FindTask(BSTR bsFile, ULONGLONG n64TaskId);
    // The progress of a stage to the caller's export sink.
    void ForwardProgress(const ExportingInfo& info, DWORD dwPercent);
    // The end of an upload pipeline: the caller hears the code; the records, the folder and,
    // unless the page file is what was asked for, the page file go.
    void EndPipeline(InfoMap::iterator it, DWORD dwCode);
    // The end of a download that did not start: the sink hears page -1 with the code.
    void FailDownload(InfoMap::iterator it, DWORD dwCode);
    // Stored in the bag: milliseconds since the record's start as `key`.
    void PutElapsed(const ExportingInfo& info, LPCSTR key);

    CJMAsyncCallbackPtr<CHttpDocTlvAbility> m_spAsync{this};
    CDocExportSinkAdapterPtr<CHttpDocTlvAbility> m_spExportSink{this};
    CDocExportSinkAdapterPtr<CHttpDocTlvAbility> m_spPackSink{this};
    CFileStoreEventExtPtr<CHttpDocTlvAbility> m_spStoreEvents{this};
    InfoMap m_mapExportingInfo;
    CGVideoFileTransEventExtPtr<CHttpDocTlvAbility> m_spFileTransEvents{this};
};

namespace Folio::Ability {

// The bytes of the stage's percent on the one scale of the pipeline (single precision, cut).
BYTE MapProgress(float fScale, float fBase, DWORD dwPercent);
// The name of the export folder of a source: stem, "_", suffix, every "." made "_".
CJMStringW ExportFolderName(const CJMStringW& strSource);
// TRUE when the text is 32 hexadecimal characters.
BOOL IsMd5Text(const CJMStringW& strText);
// The download address the transfer service named may take the key: https, or http to a
// loopback host, on exactly that host and port; no part holds CR, LF or ';'.
BOOL IsDownloadUrlAllowed(const CJMStringW& strUrl, const CJMStringW& strHost, DWORD dwPort);

}  // namespace Folio::Ability
