#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HostFixture.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"
#include "signalling/JsonReport.h"
#include "signalling/OfflineReport.h"
#include "signalling/ScreenShareDataReport.h"

namespace {

constexpr DWORD kSelfUin = 20240601;
// The manual clock's wall time at its start, in milliseconds.
constexpr ULONGLONG kStartMs = 1767225600000;

std::wstring Text(const char* utf8) { return CJMStringW::FromUtf8(utf8).str(); }

TEST(JsonReportTextTest, CompactSortedByByteWithoutSpacesOrNewline) {
    Json::Value root(Json::objectValue);
    root["roomid"] = Json::Int64(56);
    root["log"] = "a";
    root["enterroomtime"] = Json::Int64(34);
    root["discid"] = Json::Int64(12);
    EXPECT_EQ(WriteJsonReportText(root), L"{\"discid\":12,\"enterroomtime\":34,\"log\":\"a\",\"roomid\":56}");

    Json::Value keys(Json::objectValue);
    keys["a"] = 1;
    keys["_"] = 2;
    keys["B"] = 3;
    keys["n"]["z"] = 4;
    keys["n"]["y"] = 5;
    EXPECT_EQ(WriteJsonReportText(keys), L"{\"B\":3,\"_\":2,\"a\":1,\"n\":{\"y\":5,\"z\":4}}");
}

TEST(JsonReportTextTest, NumbersAndStrings) {
    struct Case {
        const char* name;
        Json::Value value;
        std::wstring text;
    } cases[] = {
        {"64-bit as signed decimal", Json::Value(Json::Int64(-1)), L"-1"},
        {"an unset 64-bit field", Json::Value(Json::Int64(0x00000000FFFFFFFFLL)), L"4294967295"},
        {"large 64-bit", Json::Value(Json::Int64(21474836487LL)), L"21474836487"},
        {"a third to 16 digits", Json::Value(1.0 / 3.0), L"0.3333333333333333"},
        {"a tenth", Json::Value(0.1), L"0.1"},
        {"the escapes", Json::Value("q\"b\\s\bf\fn\nr\rt\t"), L"\"q\\\"b\\\\s\\bf\\fn\\nr\\rt\\t\""},
        {"a slash stays", Json::Value("a/b"), L"\"a/b\""},
        {"text beyond ASCII stays as it is", Json::Value("\xC3\xA9\xE4\xB8\xAD"), Text("\"\xC3\xA9\xE4\xB8\xAD\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WriteJsonReportText(c.value).str(), c.text);
    }
}

class JsonReportTest : public folio::testkit::HostFixture {
protected:
    JsonReportTest() {
        keelson::sim::ClearDataReports();
        keelson::sim::SetSelfUin(kSelfUin);
    }
    ~JsonReportTest() override {
        keelson::sim::ClearDataReports();
        keelson::sim::SetSelfUin(0);
    }

    static std::vector<keelson::sim::DataReportRecord> ReportsOf(DWORD dwReportId) {
        std::vector<keelson::sim::DataReportRecord> out;
        for (const auto& r : keelson::sim::DataReports())
            if (r.reportId == dwReportId) out.push_back(r);
        return out;
    }
    // The text of the one report `dwReportId`, checking the call's other arguments.
    static std::wstring OnlyText(DWORD dwReportId, DWORD dwVersion) {
        const auto reports = ReportsOf(dwReportId);
        EXPECT_EQ(reports.size(), 1u);
        if (reports.empty()) return {};
        EXPECT_EQ(reports[0].value1, dwVersion);
        EXPECT_EQ(reports[0].value2, 0u);
        EXPECT_EQ(reports[0].text2, L"");
        EXPECT_EQ(reports[0].flag, 0u);
        return reports[0].text1;
    }
};

TEST_F(JsonReportTest, ANeverStartedOfflineReportSendsItsResetValues) {
    COfflineReport report;
    Advance(250);
    report.Report();
    EXPECT_EQ(OnlyText(0x8006318, 1),
              L"{\"m_u64DiscID\":4294967295,\"m_u64ExRoomID\":4294967295,\"m_u64SelfUin\":20240601,"
              L"\"m_uEndTime\":1767225600250,\"m_uOfflineTime\":4294967295,\"m_uProtocolVer\":1,"
              L"\"m_uReportTime\":4294967295}");
    EXPECT_TRUE(HasLog(L"Calyx|OfflineReport", L"OfflineReport Report, [{\"m_u64DiscID\"")) << LogText();
}

TEST_F(JsonReportTest, AnOfflineReportCarriesWhatItWasGivenAndIsResetAfterwards) {
    {
        COfflineReport report;
        report.Start();
        report.SetDiscID(88);
        report.SetRoomID(5, 7);
        report.SetReportTime(1767225600);
        report.SetOfflineTime(1767225590);
        EXPECT_EQ(report.GetReportTime(), 1767225600u);
        report.Report();
        EXPECT_EQ(report.GetReportTime(), 0xFFFFFFFFu);
    }  // reset and not started: its end sends nothing
    EXPECT_EQ(OnlyText(0x8006318, 1),
              L"{\"m_u64DiscID\":88,\"m_u64ExRoomID\":21474836487,\"m_u64SelfUin\":20240601,"
              L"\"m_uEndTime\":1767225600000,\"m_uOfflineTime\":1767225590,\"m_uProtocolVer\":1,"
              L"\"m_uReportTime\":1767225600}");
    EXPECT_TRUE(HasLog(L"Calyx|OfflineReport", L"dwRoomCreateTime=5, dwRoomId=7")) << LogText();
}

TEST_F(JsonReportTest, ARecordIsSentAtItsEndOnlyWhileStarted) {
    struct Case {
        const char* name;
        void (*run)(COfflineReport&);
        std::size_t sent;
    } cases[] = {
        {"never started", [](COfflineReport&) {}, 0},
        {"started", [](COfflineReport& r) { r.Start(); }, 1},
        {"started and sent", [](COfflineReport& r) {
             r.Start();
             r.Report();
         }, 1},
        {"sent, then started again", [](COfflineReport& r) {
             r.Start();
             r.Report();
             r.Start();
         }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keelson::sim::ClearDataReports();
        {
            COfflineReport report;
            c.run(report);
        }
        EXPECT_EQ(ReportsOf(0x8006318).size(), c.sent);
    }
}

TEST_F(JsonReportTest, AStartedRecordQueuedByMovingIsSentOnce) {
    std::vector<COfflineReport> queue;
    {
        COfflineReport report;
        report.Start();
        report.SetDiscID(88);
        report.SetReportTime(1767225600);
        queue.push_back(std::move(report));
    }  // the original ends here, moved from
    EXPECT_TRUE(ReportsOf(0x8006318).empty());

    // The connection breaks: every queued record gets the offline time and is sent.
    for (COfflineReport& queued : queue) {
        queued.SetOfflineTime(1767225610);
        queued.Report();
    }
    queue.clear();
    const auto reports = ReportsOf(0x8006318);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].text1.find(L"\"m_uOfflineTime\":1767225610"), std::wstring::npos) << reports[0].text1;
    EXPECT_NE(reports[0].text1.find(L"\"m_u64DiscID\":88"), std::wstring::npos) << reports[0].text1;
}

TEST_F(JsonReportTest, QueuedRecordsSurviveTheQueueGrowingAndAreSentOnceWhenDropped) {
    std::vector<COfflineReport> queue;
    for (DWORD id = 1; id <= 5; ++id) {
        COfflineReport report;
        report.Start();
        report.SetDiscID(id);
        queue.push_back(std::move(report));
    }
    EXPECT_TRUE(ReportsOf(0x8006318).empty());
    queue.erase(queue.begin());  // an expired record, sent unchanged as it goes
    EXPECT_EQ(ReportsOf(0x8006318).size(), 1u);
    queue.clear();
    const auto reports = ReportsOf(0x8006318);
    ASSERT_EQ(reports.size(), 5u);
    for (DWORD id = 1; id <= 5; ++id) {
        std::size_t n = 0;
        for (const auto& r : reports)
            if (r.text1.find(L"\"m_u64DiscID\":" + std::to_wstring(id) + L",") != std::wstring::npos) ++n;
        EXPECT_EQ(n, 1u) << "record " << id;
    }
}

TEST_F(JsonReportTest, AssigningOverAStartedRecordSendsItFirst) {
    COfflineReport kept;
    kept.Start();
    kept.SetDiscID(1);
    COfflineReport incoming;
    incoming.Start();
    incoming.SetDiscID(2);
    kept = std::move(incoming);
    auto reports = ReportsOf(0x8006318);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].text1.find(L"\"m_u64DiscID\":1,"), std::wstring::npos);
    kept.Report();
    reports = ReportsOf(0x8006318);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[1].text1.find(L"\"m_u64DiscID\":2,"), std::wstring::npos);
}

TEST_F(JsonReportTest, AScreenShareReportByteForByte) {
    {
        CScreenShareDataReport report;
        EXPECT_EQ(report.IsStarted(), FALSE);
        report.Start();
        EXPECT_EQ(report.IsStarted(), TRUE);
        report.SetBusinessSection(1);
        report.SetSessionType(3);
        report.SetDiscID(1234);
        report.SetRoomID(5, 7);
        report.SetRoomCreater(99);
        Advance(1500);
        report.SetBusinessSection(4);
        report.SetCloseReason(-3);
        report.SetCloseInfo(2, 0x80004005);
        report.Report();
        EXPECT_EQ(report.IsStarted(), FALSE);
    }
    EXPECT_EQ(OnlyText(0x8006064, 2),
              L"{\"m_BusinessSection\":4,\"m_dwCloseReason\":-3,\"m_dwErrorCode\":2147500037,"
              L"\"m_emSessionType\":3,\"m_u32CloseStage\":2,\"m_u64DiscID\":1234,\"m_u64ExRoomID\":21474836487,"
              L"\"m_u64SelfUin\":20240601,\"m_uEndTime\":1767225601500,\"m_uProtocolVer\":2,"
              L"\"m_uRoomCreater\":99,\"m_uStartTime\":1767225600000}");
    EXPECT_TRUE(HasLog(L"Calyx|ScreenShareDataReport", L"SetRoomID, dwRoomCreateTime[5], dwRoomId[7]")) << LogText();
    EXPECT_TRUE(HasLog(L"Calyx|ScreenShareDataReport", L"ScreenShareDataReport Report, [{")) << LogText();
}

TEST_F(JsonReportTest, ANeverStartedScreenShareReportAndItsSessionTypes) {
    CScreenShareDataReport report;
    report.Report();
    EXPECT_EQ(OnlyText(0x8006064, 2),
              L"{\"m_BusinessSection\":0,\"m_dwCloseReason\":0,\"m_dwErrorCode\":4294967295,"
              L"\"m_emSessionType\":-1,\"m_u32CloseStage\":4294967295,\"m_u64DiscID\":4294967295,"
              L"\"m_u64ExRoomID\":4294967295,\"m_u64SelfUin\":20240601,\"m_uEndTime\":1767225600000,"
              L"\"m_uProtocolVer\":2,\"m_uRoomCreater\":0,\"m_uStartTime\":4294967295}");

    const std::pair<int, const wchar_t*> types[] = {{0, L"\"m_emSessionType\":0,"}, {3, L"\"m_emSessionType\":3,"},
                                                    {4, L"\"m_emSessionType\":-1,"}, {-2, L"\"m_emSessionType\":-1,"},
                                                    {7, L"\"m_emSessionType\":-1,"}};
    for (const auto& [type, text] : types) {
        SCOPED_TRACE(type);
        keelson::sim::ClearDataReports();
        {
            CScreenShareDataReport started;
            started.Start();
            started.SetSessionType(type);
        }  // sent as it ends
        const auto reports = ReportsOf(0x8006064);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].text1.find(text), std::wstring::npos) << reports[0].text1;
    }
}

}  // namespace
