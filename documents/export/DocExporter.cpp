#include "documents/export/DocExporter.h"

#include <atomic>

#include "base/FolioLog.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMTimer.h"
#include "win/Thread.h"
#include "win/ToolHelp.h"

namespace Folio::DocExport {

namespace {

std::atomic<CDocExporter*> g_pProcessExporter{nullptr};

constexpr BYTE kExporterTypes = 5;

void ExportPowerpointJob(DWORD dwJobId, const CJMStringW& strSource, const CJMStringW& strDestination,
                         IDocExportSink* pSink, IJMData* pData) {
    Folio::PptShare::ExportPowerpoint(dwJobId, strSource, strDestination, pSink, pData);
}

// One table per kind, indexed by type; only type 1 has exporters.
constexpr ExporterFunc kExportTable[kExporterTypes] = {nullptr, &ExportPowerpointJob, nullptr, nullptr, nullptr};
constexpr ExporterFunc kPackTable[kExporterTypes] = {nullptr, &PackCommonDoc, nullptr, nullptr, nullptr};

// A job whose type has no exporter ends at once with a failure.
void NoExporter(DWORD dwJobId, const CJMStringW& strSource, const CJMStringW& strDestination, IDocExportSink* pSink,
                IJMData* pData) {
    if (pSink == nullptr) return;
    CJMBSTR bsSource(strSource.GetString());
    CJMBSTR bsDestination(strDestination.GetString());
    pSink->OnComplete(dwJobId, bsSource.m_str, bsDestination.m_str, Folio::PptShare::Hr2Dw(E_NOTIMPL), pData);
}

}  // namespace

CDocExporter::CDocExporter(EScope emScope) : m_emScope(emScope) {
    m_spTimer->BindOnTimer(&CDocExporter::OnTimer);
    m_spStart->BindOnAsyncCall(&CDocExporter::OnStartJob);
    m_spDelivery->BindOnAsyncCall(&CDocExporter::OnDeliveryRequest);
    m_spExportSink->BindOnProgress(&CDocExporter::OnProgress);
    m_spExportSink->BindOnComplete(&CDocExporter::OnComplete);
    if (m_emScope == kProcessWide) g_pProcessExporter = this;
}

CDocExporter::~CDocExporter() {
    if (m_emScope == kProcessWide) g_pProcessExporter = nullptr;
    m_spTimer.Teardown([](auto* cb) { JMTimer::EraseTimerCallback(cb); });
    m_spStart.Teardown([](auto* cb) { JMTimer::EraseAsyncCallback(cb); });
    m_spDelivery.Teardown([](auto* cb) { JMTimer::EraseAsyncCallback(cb); });
    m_spExportSink.Teardown();
    std::map<DWORD, JobRecord> jobs;  // released outside the lock
    std::lock_guard<std::mutex> guard(m_lock);
    jobs.swap(m_mapJobs);
}

CDocExporter* CDocExporter::ProcessExporter() { return g_pProcessExporter.load(); }

HRESULT CDocExporter::AddExportJob(BYTE type, LPCWSTR pszSource, LPCWSTR pszDestination, IDocExportSink* pSink,
                                   IJMData* pData) {
    return AddJob(kJobExport, type, pszSource, pszDestination, pSink, pData);
}

HRESULT CDocExporter::AddPackJob(BYTE type, LPCWSTR pszSource, LPCWSTR pszDestination, IDocExportSink* pSink,
                                 IJMData* pData) {
    return AddJob(kJobPack, type, pszSource, pszDestination, pSink, pData);
}

std::size_t CDocExporter::JobCount() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_mapJobs.size();
}

HRESULT CDocExporter::AddJob(BYTE kind, BYTE type, LPCWSTR pszSource, LPCWSTR pszDestination, IDocExportSink* pSink,
                             IJMData* pData) {
    const CJMStringW strSource(pszSource == nullptr ? L"" : pszSource);
    DWORD dwJobId = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (const auto& [id, job] : m_mapJobs)
            if (job.kind == kind && job.strSource == strSource) return S_OK;
        dwJobId = m_dwNextJobId++;
        JobRecord& job = m_mapJobs[dwJobId];
        job.spSink = pSink;
        job.strSource = strSource;
        job.strDestination = CJMStringW(pszDestination == nullptr ? L"" : pszDestination);
        job.type = type;
        job.kind = kind;
        job.spData = pData;
    }
    JMTimer::SetAsyncCallback(m_spStart, dwJobId);
    return S_OK;
}

ExporterFunc CDocExporter::ExporterOf(BYTE kind, BYTE type) {
    ExporterFunc pfn = nullptr;
    if (type < kExporterTypes) pfn = kind == kJobExport ? kExportTable[type] : kPackTable[type];
    return pfn != nullptr ? pfn : &NoExporter;
}

DWORD CDocExporter::WorkerMain(LPVOID lpParameter) {
    auto* pRecord = static_cast<WorkerRecord*>(lpParameter);
    pRecord->pfnExporter(pRecord->dwJobId, pRecord->job.strSource, pRecord->job.strDestination,
                         pRecord->spExportSink, pRecord->job.spData);
    delete pRecord;
    return 0;
}

HRESULT CDocExporter::OnStartJob(DWORD dwJobId) {
    JobRecord job;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_mapJobs.find(dwJobId);
        if (it == m_mapJobs.end()) return E_FAIL;
        it->second.started = 1;
        job = it->second;
    }
    const ExporterFunc pfnExporter = ExporterOf(job.kind, job.type);
    CJMComPtr<IDocExportSink> spExportSink(m_spExportSink->GetInterface());
    if (job.kind == kJobExport) {
        auto* pRecord = new WorkerRecord{dwJobId, job, spExportSink, pfnExporter};
        const HANDLE hThread = CreateThread(nullptr, 0, &CDocExporter::WorkerMain, pRecord, 0, nullptr);
        if (hThread != nullptr) {
            CloseHandle(hThread);
            return S_OK;
        }
        delete pRecord;  // no thread: the export runs here
    }
    pfnExporter(dwJobId, job.strSource, job.strDestination, spExportSink, job.spData);
    return S_OK;
}

void CDocExporter::RequestDelivery(DWORD dwJobId) {
    JMTimer::EraseAsyncCallback(m_spDelivery, dwJobId);
    JMTimer::SetAsyncCallback(m_spDelivery, dwJobId);
}

HRESULT CDocExporter::OnComplete(DWORD dwJobId, BSTR, BSTR, DWORD dwResult, IJMData*) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_mapJobs.find(dwJobId);
        if (it == m_mapJobs.end()) return E_FAIL;
        it->second.percent = 100;
        it->second.result = static_cast<BYTE>(dwResult);
        it->second.pending = 1;
        it->second.completed = true;
        RequestDelivery(dwJobId);
    }
    return S_OK;
}

HRESULT CDocExporter::OnProgress(DWORD dwJobId, BSTR, BSTR, DWORD dwPercent, IJMData*) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_mapJobs.find(dwJobId);
    if (it == m_mapJobs.end()) return E_FAIL;
    it->second.percent = static_cast<BYTE>(dwPercent);
    if (it->second.pending == 0) {
        it->second.pending = 1;
        RequestDelivery(dwJobId);
    }
    return S_OK;
}

HRESULT CDocExporter::OnDeliveryRequest(DWORD dwJobId) {
    JMTimer::EraseTimerCallback(m_spTimer, dwJobId);
    JMTimer::SetTimeout(kDeliveryDelayMs, m_spTimer, dwJobId);
    return S_OK;
}

HRESULT CDocExporter::OnTimer(DWORD dwJobId) {
    JobRecord job;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_mapJobs.find(dwJobId);
        if (it == m_mapJobs.end()) return E_FAIL;
        it->second.pending = 0;
        // A progress report alone is not the end of the job.
        if (!it->second.completed || it->second.started == 0) return S_OK;
        job = it->second;
        m_mapJobs.erase(it);
    }
    if (job.spSink == nullptr) return S_OK;
    CJMBSTR bsSource(job.strSource.GetString());
    CJMBSTR bsDestination(job.strDestination.GetString());
    job.spSink->OnComplete(dwJobId, bsSource.m_str, bsDestination.m_str, job.result, job.spData);
    return S_OK;
}

HRESULT AddExportJob(BYTE type, LPCWSTR pszSource, LPCWSTR pszDestination, IDocExportSink* pSink, IJMData* pData) {
    CDocExporter* pExporter = CDocExporter::ProcessExporter();
    return pExporter == nullptr ? E_UNEXPECTED : pExporter->AddExportJob(type, pszSource, pszDestination, pSink, pData);
}

HRESULT AddPackJob(BYTE type, LPCWSTR pszSource, LPCWSTR pszDestination, IDocExportSink* pSink, IJMData* pData) {
    CDocExporter* pExporter = CDocExporter::ProcessExporter();
    return pExporter == nullptr ? E_UNEXPECTED : pExporter->AddPackJob(type, pszSource, pszDestination, pSink, pData);
}

}  // namespace Folio::DocExport
