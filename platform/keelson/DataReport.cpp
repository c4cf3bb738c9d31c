/*
 * Records usage reports in memory. The plain function, the real-time function and the service
 * object all go through one Record function, which appends the report to a shared list and then
 * hands it to an observer if one is set. Property-bag reports are copied into a second list. The
 * keelson::sim functions read and clear both lists and create the service, and a single mutex
 * guards the lists and the observer.
 */
#include "keelson/DataReport.h"

#include <mutex>
#include <vector>

#include "com/ComObject.h"
#include "keelson/BagCopy.h"
#include "keelson/ReportSim.h"

namespace {

std::mutex g_lock;
std::vector<keelson::sim::DataReportRecord> g_reports;
std::vector<CJMComPtr<IJMData>> g_syncReports;
std::function<void(const keelson::sim::DataReportRecord&)> g_observer;

void Record(DWORD id, DWORD v1, DWORD v2, LPCWSTR t1, LPCWSTR t2, DWORD flag, bool viaService,
            bool realTime = false) {
    keelson::sim::DataReportRecord r;
    r.reportId = id;
    r.value1 = v1;
    r.value2 = v2;
    r.text1 = t1 != nullptr ? t1 : L"";
    r.text2 = t2 != nullptr ? t2 : L"";
    r.flag = flag;
    r.viaService = viaService;
    r.realTime = realTime;
    std::function<void(const keelson::sim::DataReportRecord&)> observer;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_reports.push_back(r);
        // The observer is copied under the lock and called after it is released. The mutex is not
        // recursive, so an observer that called DataReports() with the lock held would deadlock.
        observer = g_observer;
    }
    if (observer) observer(r);
}

class CDataReportService : public com::CComObjectRootEx, public IDataReportService {
public:
    FOLIO_COM_MAP(CDataReportService, IDataReportService)

    HRESULT STDMETHODCALLTYPE DataReport(DWORD dwReportId, DWORD dwValue1, DWORD dwValue2, LPCWSTR pszText1,
                                         LPCWSTR pszText2, DWORD dwFlag) override {
        Record(dwReportId, dwValue1, dwValue2, pszText1, pszText2, dwFlag, true);
        return S_OK;
    }
};

}  // namespace

namespace Util::DataReport2 {

BOOL DataReport(DWORD dwReportId, DWORD dwValue1, DWORD dwValue2, LPCWSTR pszText1, LPCWSTR pszText2, DWORD dwFlag) {
    Record(dwReportId, dwValue1, dwValue2, pszText1, pszText2, dwFlag, false);
    return TRUE;
}

BOOL RealTimeReport(DWORD dwReportId, DWORD dwValue, LPCWSTR pszText1, LPCWSTR pszText2) {
    // The single number lands in value1, while value2 and the flag are fixed at 0:
    // RealTimeReport(7, 3, L"a", nullptr) is stored as id 7, values 3 and 0, texts "a" and "".
    Record(dwReportId, dwValue, 0, pszText1, pszText2, 0, false, true);
    return TRUE;
}

}  // namespace Util::DataReport2

namespace Util::PmxDataReport {

BOOL DataReportSync(IJMData* pData) {
    CJMComPtr<IJMData> copy = keelson::CopyBag(pData);
    if (!copy) return FALSE;
    std::lock_guard<std::mutex> guard(g_lock);
    g_syncReports.push_back(copy);
    return TRUE;
}

}  // namespace Util::PmxDataReport

namespace keelson::sim {

std::vector<DataReportRecord> DataReports() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_reports;
}

void ClearDataReports() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_reports.clear();
}

CJMComPtr<IDataReportService> NewDataReportService() {
    CJMComPtr<com::CComObjectNoLock<CDataReportService>> service;
    if (FAILED(com::MakeObject(service))) return nullptr;
    return CJMComPtr<IDataReportService>(service.p());
}

void SetDataReportObserver(std::function<void(const DataReportRecord&)> observer) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_observer = std::move(observer);
}

std::vector<CJMComPtr<IJMData>> SyncReports() {
    std::lock_guard<std::mutex> guard(g_lock);
    // Copies the vector but not the bags, which the caller then shares with the list.
    return g_syncReports;
}

void ClearSyncReports() {
    // Declared before the guard and so destroyed after it: the bags are released once the mutex is
    // free again.
    std::vector<CJMComPtr<IJMData>> gone;
    std::lock_guard<std::mutex> guard(g_lock);
    gone.swap(g_syncReports);
}

}  // namespace keelson::sim
