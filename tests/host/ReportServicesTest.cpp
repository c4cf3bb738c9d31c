// The host's report services and their timeline lines.
#include "ReportServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "keelson/DataReport.h"
#include "keelson/ReportServicesSim.h"
#include "keelson/ReportSim.h"
#include "signalling/ConfCsReportHelper.h"
#include "signalling/DocCsReportHelper.h"

namespace {

class ReportServicesTest : public folio::testkit::HostFixture {
protected:
    ReportServicesTest() {
        keelson::sim::ClearRealTimeReports();
        keelson::sim::ClearDataReports();
        host::OfferReportServices(Core());
    }
    ~ReportServicesTest() override {
        keelson::sim::ClearRealTimeReports();
        keelson::sim::ClearDataReports();
    }

    std::vector<std::string> ReportLines() const {
        std::vector<std::string> lines;
        for (const auto& line : m_timeline.Lines())
            if (line.category == "report") lines.push_back(line.text);
        return lines;
    }

    host::CTimeline m_timeline;
};

TEST_F(ReportServicesTest, QualityRecordsAndDataReportsAreTimelineLines) {
    {
        host::CReportTimeline lines(m_timeline);
        CConfCsReportHelper conference;
        conference.StartRecord();
        conference.SetRoomId(4321);
        EXPECT_EQ(conference.DoReport(), TRUE);
        CDocCsReportHelper document;
        document.StartRecord();
        EXPECT_EQ(document.DoReport(), TRUE);
    }
    Util::DataReport2::DataReport(0x8006318, 1, 0, L"after", nullptr, 0);  // no longer told

    const std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("real-time report 164: 349 fields, ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("answered 0x00000000"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("data report 0x8009F97 (", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("\"4321\", \"0, 0, 0, 0, 0, 0, 0, 0, 0, 0\""), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2].rfind("data report 0x8009F96 (", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("real-time report 170: 78 fields, ", 0), 0u) << lines[3];
}

TEST_F(ReportServicesTest, TheRecordReadsTheHostsAddressAndStatistics) {
    CConfCsReportHelper conference;
    conference.StartRecord();
    EXPECT_EQ(conference.DoReport(), TRUE);
    const auto records = keelson::sim::RealTimeReports();
    ASSERT_EQ(records.size(), 1u);
    DWORD dwIP = 0;
    WORD wPort = 0;
    ULONGLONG u64Loss = 0;
    records[0].spData->GetDWord("dwSelfIP", &dwIP);
    records[0].spData->GetWord("wSelfPort", &wPort);
    records[0].spData->GetUInt64("ddwReserved5", &u64Loss);
    EXPECT_EQ(dwIP, 0xCB00710Au);
    EXPECT_EQ(wPort, 4000u);
    EXPECT_EQ(u64Loss, 30u);  // loss rate 0 in the high half, delay 30
}

}  // namespace
