// The process's document exporter: queues export jobs (a presentation to slide pictures, on a
// worker thread) and pack jobs (a folder of page pictures to a page file, on the UI thread),
// and tells each job's sink of its end on the UI thread, 100 ms after the last report.
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "ConfDocLogic.h"
#include "base/JMAsyncCallback.h"
#include "base/JMTimerCallback.h"
#include "documents/export/DocExportSinkAdapter.h"
#include "hearth/JMString.h"

class CTlvByteBuffer;

namespace Folio::DocExport {

// An exporter function: does the job and ends with the sink's OnComplete when a sink is given.
using ExporterFunc = void (*)(DWORD dwJobId, const CJMStringW& strSource, const CJMStringW& strDestination,
                              IDocExportSink* pSink, IJMData* pData);

enum EJobKind : BYTE { kJobExport = 1, kJobPack = 2 };

class CDocExporter {
public:
    enum EScope { kLocal, kProcessWide };

    explicit CDocExporter(EScope emScope = kLocal);
    ~CDocExporter();
    CDocExporter(const CDocExporter&) = delete;
    CDocExporter& operator=(const CDocExporter&) = delete;

    // The exporter the library built at load; null before and after.
    static CDocExporter* ProcessExporter();

    HRESULT AddExportJob(BYTE type, LPCWSTR pszSource, LPCWSTR pszDestination, IDocExportSink* pSink, IJMData* pData);
    HRESULT AddPackJob(BYTE type, LPCWSTR pszSource, LPCWSTR pszDestination, IDocExportSink* pSink, IJMData* pData);

    // Jobs queued, running or waiting for their delivery.
    std::size_t JobCount() const;
    // The sink every exporter function reports through.
    IDocExportSink* ReportSink() { return m_spExportSink->GetInterface(); }

private:
    struct JobRecord {
        CJMComPtr<IDocExportSink> spSink;
        CJMStringW strSource;
        CJMStringW strDestination;
        BYTE type = 0;
        BYTE kind = 0;
        BYTE percent = 0;
        BYTE result = 0;
        DWORD started = 0;
        DWORD pending = 0;
        bool completed = false;
        CJMComPtr<IJMData> spData;
    };
    struct WorkerRecord {
        DWORD dwJobId = 0;
        JobRecord job;
        CJMComPtr<IDocExportSink> spExportSink;
        ExporterFunc pfnExporter = nullptr;
    };

    HRESULT AddJob(BYTE kind, BYTE type, LPCWSTR pszSource, LPCWSTR pszDestination, IDocExportSink* pSink,
                   IJMData* pData);
    static DWORD WorkerMain(LPVOID lpParameter);
    static ExporterFunc ExporterOf(BYTE kind, BYTE type);
    // Cancels a pending delivery request of the job and asks for a new one.
    void RequestDelivery(DWORD dwJobId);

    HRESULT OnStartJob(DWORD dwJobId);
    HRESULT OnDeliveryRequest(DWORD dwJobId);
    HRESULT OnTimer(DWORD dwJobId);
    HRESULT OnProgress(DWORD dwJobId, BSTR bsSource, BSTR bsDestination, DWORD dwPercent, IJMData* pData);
    HRESULT OnComplete(DWORD dwJobId, BSTR bsSource, BSTR bsDestination, DWORD dwResult, IJMData* pData);

    const EScope m_emScope;
    mutable std::mutex m_lock;
    std::map<DWORD, JobRecord> m_mapJobs;
    DWORD m_dwNextJobId = 1;
    CJMTimerCallbackPtr<CDocExporter> m_spTimer{this};
    CJMAsyncCallbackPtr<CDocExporter> m_spStart{this};
    CJMAsyncCallbackPtr<CDocExporter> m_spDelivery{this};
    CDocExportSinkAdapterPtr<CDocExporter> m_spExportSink{this};
};

// The delay between a job's last report and its delivery.
constexpr DWORD kDeliveryDelayMs = 100;

}  // namespace Folio::DocExport

namespace Folio::PptShare {

// The job's result code of an HRESULT: 0 any success, 1 for 0xFFFFFFFF, 2 for 0xFFFFFFFE, 3
// (logged) for any other failure.
DWORD Hr2Dw(HRESULT hr);
// The export job of a presentation: its slides as pictures into the emptied destination folder,
// with the options of the bag; the output size written back into it on success.
HRESULT ExportPowerpoint(DWORD dwJobId, const CJMStringW& strSource, const CJMStringW& strDestination,
                         Folio::DocExport::IDocExportSink* pSink, IJMData* pData);

}  // namespace Folio::PptShare

namespace Folio::DocExport {

// The folder's "*.jpg" pictures in page order: by the last run of digits of each name before
// its trailing non-digits (0 without one), smallest first.
void GetPageFileList(const CJMStringW& strFolder, std::vector<CJMStringW>* pFiles);
// The pack job: the folder's pictures into one page file at the destination.
void PackCommonDoc(DWORD dwJobId, const CJMStringW& strFolder, const CJMStringW& strOutFile, IDocExportSink* pSink,
                   IJMData* pData);
// One page record (tag 9, compressed size, the zlib stream of the image) into the buffer; 1 on
// success, 0 when the image cannot be read or compressed.
BOOL CompressPage(const CJMStringW& strImage, CTlvByteBuffer* pBuffer, DWORD* pdwImageSize);

}  // namespace Folio::DocExport
