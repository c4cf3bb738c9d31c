// Control surface of the reports, the settings store and the version, for the host and the tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "keelson/DataReport.h"

namespace keelson::sim {

// One numbered report, from Util::DataReport2::DataReport or RealTimeReport (`realTime`, its
// number in value1) or from a service of NewDataReportService.
struct DataReportRecord {
    DWORD reportId = 0;
    DWORD value1 = 0;
    DWORD value2 = 0;
    std::wstring text1;
    std::wstring text2;
    DWORD flag = 0;
    bool viaService = false;
    bool realTime = false;
};

FOLIO_EXPORT std::vector<DataReportRecord> DataReports();
FOLIO_EXPORT void ClearDataReports();
// Told of every numbered report as it comes (null: nobody); called on the caller's thread, no
// lock held.
FOLIO_EXPORT void SetDataReportObserver(std::function<void(const DataReportRecord&)> observer);
// A data-report service that records into DataReports, for the host core to offer under its id.
FOLIO_EXPORT CJMComPtr<IDataReportService> NewDataReportService();

// The records of Util::PmxDataReport::DataReportSync, each a copy of its bag at the call.
FOLIO_EXPORT std::vector<CJMComPtr<IJMData>> SyncReports();
FOLIO_EXPORT void ClearSyncReports();

// The settings store: a copy of an entry (null when there is none), whether writes fail,
// and forgetting every entry.
FOLIO_EXPORT CJMComPtr<IJMData> RegistryEntry(LPCWSTR pszName, DWORD dwType);
FOLIO_EXPORT void SetRegistryWritesFail(bool fail);
FOLIO_EXPORT void ClearRegistry();

FOLIO_EXPORT void SetPubNo(DWORD dwPubNo);

}  // namespace keelson::sim
