/*
 * Gives the plug-in simulated report, public-address, network-statistics, location and codec
 * services, and writes what reaches the report side into the run's timeline. OfferReportServices
 * registers the services with the core, loaded with the fixed values below. CReportTimeline is the
 * separate watching half: its constructor hooks three observers in the simulator and its
 * destructor unhooks them. The two halves share no object here; they meet only in the simulator's
 * own state.
 */
#include "ReportServices.h"

#include <cstdio>

#include "DataText.h"
#include "HostCore.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "keelson/PbCodec.h"
#include "keelson/ReportServicesSim.h"
#include "keelson/ReportSim.h"

namespace host {

namespace {

// What the host reports as the own public address (a documentation address) and the path's
// statistics.
constexpr DWORD kPublicIP = 0xCB00710A;  // 203.0.113.10
constexpr WORD kPublicPort = 4000;
constexpr DWORD kLossRate = 0;
constexpr DWORD kDelay = 30;
// Where the location service places the host.
constexpr wchar_t kCity[] = L"Lyon";
constexpr wchar_t kProvince[] = L"Auvergne-Rhone-Alpes";
constexpr wchar_t kCountry[] = L"France";

// Upper-case and without padding, so 31 gives "0x1F". The longest result, "0x" with eight digits
// and the ending null, takes 11 of the 16 characters.
std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%X", value);
    return text;
}

}  // namespace

void OfferReportServices(CHostCore& core) {
    core.NameGuid(com::IidOf<ICsRealTimeReportService>(), "ICsRealTimeReportService");
    core.RegisterService(com::IidOf<ICsRealTimeReportService>(), keelson::sim::NewCsRealTimeReportService());
    core.NameGuid(com::IidOf<ISelfPublicAddrService>(), "ISelfPublicAddrService");
    core.RegisterService(com::IidOf<ISelfPublicAddrService>(),
                         keelson::sim::NewSelfPublicAddrService(kPublicIP, kPublicPort));
    // The statistics service answers from this bag, so the values go in before the bag is handed
    // over. If no bag could be made, the service is still registered, with an empty pointer.
    CJMComPtr<IJMData> spStatistics = Util::Data::NewData();
    if (spStatistics) {
        spStatistics->SetDWord("dwLossRate", kLossRate);
        spStatistics->SetDWord("dwDelay", kDelay);
    }
    core.NameGuid(com::IidOf<INetStatisticsService>(), "INetStatisticsService");
    core.RegisterService(com::IidOf<INetStatisticsService>(), keelson::sim::NewNetStatisticsService(spStatistics));
    // The place is not passed to the location service below; it is set as state of the simulator.
    keelson::sim::SetLocation(kCity, kProvince, kCountry);
    core.NameGuid(com::IidOf<ILocationService>(), "ILocationService");
    core.RegisterService(com::IidOf<ILocationService>(), keelson::sim::NewLocationService());
    core.NameGuid(com::IidOf<IPbCodecService>(), "IPbCodecService");
    core.RegisterService(com::IidOf<IPbCodecService>(), keelson::sim::NewPbCodecService());
}

// The observers keep a reference to the timeline, so the timeline must outlive this object.
CReportTimeline::CReportTimeline(CTimeline& timeline) {
    keelson::sim::SetRealTimeReportObserver([&timeline](const keelson::sim::RealTimeReportRecord& record) {
        timeline.Add("report", "real-time report " + std::to_string(record.reportId) + ": " +
                                   std::to_string(record.fields.size()) + " fields, " +
                                   std::to_string(record.bytes.size()) + " bytes, answered " +
                                   HresultText(record.hrAnswer));
    });
    // The id is written in hex here, but in decimal for a real-time report; a search of the
    // timeline must allow for that.
    keelson::sim::SetDataReportObserver([&timeline](const keelson::sim::DataReportRecord& record) {
        timeline.Add("report", "data report " + Hex(record.reportId) + " (" + std::to_string(record.value1) + ", " +
                                   std::to_string(record.value2) + ", flag " + std::to_string(record.flag) +
                                   "): \"" + hearth::WideToUtf8(record.text1) + "\", \"" +
                                   hearth::WideToUtf8(record.text2) + "\"");
    });
    keelson::sim::SetSyncReportObserver([&timeline](IJMData* pData) {
        // A null record, or one without a "table" string, still gets its line, with "?" as the
        // table.
        BSTR bsTable = nullptr;
        std::string table = "?";
        if (pData != nullptr && SUCCEEDED(pData->GetString("table", &bsTable)) && bsTable != nullptr)
            table = hearth::WideToUtf8(bsTable);
        // The string from GetString belongs to the caller. SysFreeString accepts null, so the
        // failed case needs no test.
        SysFreeString(bsTable);
        DWORD dwFields = 0;
        if (pData != nullptr) pData->GetFieldCount(&dwFields);
        timeline.Add("report", "data-warehouse record " + table + ": " + std::to_string(dwFields) + " fields");
    });
}

// Clears the three observers without asking who set them, so lifetimes of two such objects should
// not overlap.
CReportTimeline::~CReportTimeline() {
    keelson::sim::SetDataReportObserver(nullptr);
    keelson::sim::SetRealTimeReportObserver(nullptr);
    keelson::sim::SetSyncReportObserver(nullptr);
}

}  // namespace host
