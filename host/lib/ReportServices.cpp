#include "ReportServices.h"

#include <cstdio>

#include "DataText.h"
#include "HostCore.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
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
    CJMComPtr<IJMData> spStatistics = Util::Data::NewData();
    if (spStatistics) {
        spStatistics->SetDWord("dwLossRate", kLossRate);
        spStatistics->SetDWord("dwDelay", kDelay);
    }
    core.NameGuid(com::IidOf<INetStatisticsService>(), "INetStatisticsService");
    core.RegisterService(com::IidOf<INetStatisticsService>(), keelson::sim::NewNetStatisticsService(spStatistics));
}

CReportTimeline::CReportTimeline(CTimeline& timeline) {
    keelson::sim::SetRealTimeReportObserver([&timeline](const keelson::sim::RealTimeReportRecord& record) {
        timeline.Add("report", "real-time report " + std::to_string(record.reportId) + ": " +
                                   std::to_string(record.fields.size()) + " fields, " +
                                   std::to_string(record.bytes.size()) + " bytes, answered " +
                                   HresultText(record.hrAnswer));
    });
    keelson::sim::SetDataReportObserver([&timeline](const keelson::sim::DataReportRecord& record) {
        timeline.Add("report", "data report " + Hex(record.reportId) + " (" + std::to_string(record.value1) + ", " +
                                   std::to_string(record.value2) + ", flag " + std::to_string(record.flag) +
                                   "): \"" + hearth::WideToUtf8(record.text1) + "\", \"" +
                                   hearth::WideToUtf8(record.text2) + "\"");
    });
}

CReportTimeline::~CReportTimeline() {
    keelson::sim::SetDataReportObserver(nullptr);
    keelson::sim::SetRealTimeReportObserver(nullptr);
}

}  // namespace host
