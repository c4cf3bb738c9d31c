// The host's data reports: numbered usage reports (one function and one service) and the
// data-warehouse records sent as a property bag.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

// The data-report service, reached through the host core by its id.
struct IDataReportService : IUnknown {
    // Report `dwReportId` with two numbers and two texts (null reads as empty); `dwFlag` picks
    // the host's channel.
    virtual HRESULT STDMETHODCALLTYPE DataReport(DWORD dwReportId, DWORD dwValue1, DWORD dwValue2, LPCWSTR pszText1,
                                                 LPCWSTR pszText2, DWORD dwFlag) = 0;
};
FOLIO_DECLARE_IID(IDataReportService, "{C0C8C7D8-7B04-4415-9086-BF57289F4CF3}");

namespace Util::DataReport2 {

// The same report as the service's, without going through the core.
FOLIO_EXPORT BOOL DataReport(DWORD dwReportId, DWORD dwValue1, DWORD dwValue2, LPCWSTR pszText1, LPCWSTR pszText2,
                             DWORD dwFlag);
// A report sent at once rather than batched: one number and two texts (null reads as empty).
FOLIO_EXPORT BOOL RealTimeReport(DWORD dwReportId, DWORD dwValue, LPCWSTR pszText1, LPCWSTR pszText2);

}  // namespace Util::DataReport2

namespace Util::PmxDataReport {

// Sends one record at once; the bag's keys and values as they stand at the call. FALSE for
// a null bag.
FOLIO_EXPORT BOOL DataReportSync(IJMData* pData);

}  // namespace Util::PmxDataReport
