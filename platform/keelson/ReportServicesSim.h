// Control surface of the real-time report service and of the network, location and codec
// services the quality reports read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/CmdCodec.h"
#include "keelson/NetInfo.h"
#include "keelson/RealTimeReport.h"

namespace keelson::sim {

// One CsRealTimeReportData call.
struct RealTimeReportRecord {
    DWORD reportId = 0;
    CJMComPtr<IJMData> spData;          // a copy of the bag at the call
    std::vector<CmdCodecField> fields;  // what the codec's encoding list called
    std::string bytes;                  // what the codec made of the bag
    HRESULT hrEncode = S_OK;            // the codec's result
    HRESULT hrAnswer = S_OK;            // what the service answered
};

// A new service (register it under ICsRealTimeReportService's id). It encodes every record with
// the caller's codec and answers `hrAnswer`, or the codec's failure.
FOLIO_EXPORT CJMComPtr<IUnknown> NewCsRealTimeReportService(HRESULT hrAnswer = S_OK);
FOLIO_EXPORT std::vector<RealTimeReportRecord> RealTimeReports();
FOLIO_EXPORT void ClearRealTimeReports();
// Told of every record as it comes (null: nobody); called on the caller's thread, no lock held.
FOLIO_EXPORT void SetRealTimeReportObserver(std::function<void(const RealTimeReportRecord&)> observer);

// The public-address service: answers the address and port, or `hrAnswer` when it fails.
FOLIO_EXPORT CJMComPtr<IUnknown> NewSelfPublicAddrService(DWORD dwIP, WORD wPort, HRESULT hrAnswer = S_OK);
// The statistics service: hands out `pStatistics` itself (null: answers E_FAIL and no bag).
FOLIO_EXPORT CJMComPtr<IUnknown> NewNetStatisticsService(IJMData* pStatistics);

// The location service (register it under ILocationService's id): it answers what SetLocation
// last gave (empty texts at start).
FOLIO_EXPORT CJMComPtr<IUnknown> NewLocationService();
FOLIO_EXPORT void SetLocation(const std::wstring& city, const std::wstring& province, const std::wstring& country);

// The protocol-buffer codec (register it under IPbCodecService's id). It records each
// encoding and hands out the type name's bytes followed by one byte per field of the bag.
struct PbEncodeRecord {
    std::string typeName;
    CJMComPtr<IJMData> spData;  // a copy of the bag at the call
};
FOLIO_EXPORT CJMComPtr<IUnknown> NewPbCodecService();
FOLIO_EXPORT std::vector<PbEncodeRecord> PbEncodes();
FOLIO_EXPORT void ClearPbEncodes();

// What NetworkEnv::CheckIPStack answers from now on (1 at start: IPv4 only).
FOLIO_EXPORT void SetIPStack(ULONGLONG u64Flags);

}  // namespace keelson::sim
