// The own microphone's noise through the logic: the server's configuration, the debounced
// reports on the manual clock, the refresh timer's clearing and other members' noise.
#include <thread>

#include "ChangkongFixture.h"
#include "window/meeting/ChangkongTexts.h"
#include "window/meeting/ConfGroupAndDiscussChangKongLogic.h"

namespace folio::test::changkong {
namespace {

// Drives the logic by local notices at chosen seconds and compares what the server side received,
// which events were raised and what was logged. The order is Configure, then StartOpen, then
// NoticesAt, because the configuration is read when the logic is created.
class ChangkongNoiseTest : public ChangkongFixture {
protected:
    // The simulated configuration is set through free functions and outlives a fixture, so it is
    // removed on both sides of a test. Tests that configure nothing thus run on the defaults 1, 2
    // and 5.
    ChangkongNoiseTest() { keelson::sim::RemoveServerConfig(2, 19); }
    ~ChangkongNoiseTest() override { keelson::sim::RemoveServerConfig(2, 19); }

    void Configure(const std::string& xml) { keelson::sim::SetServerConfig(2, 19, xml); }
    // The logic started with an open, recording microphone; the clock at `t0`.
    void StartOpen() {
        StartLogic();
        m_logic->SetSelfMicOff(0);
        // Drops the events of the start itself, so that tests see only what their notices cause.
        m_events->events.clear();
        m_t0 = Now();
    }
    std::uint64_t Now() const { return GetTickCount(); }
    // Notices at the given seconds after t0; the seconds at which a report went out.
    std::vector<int> NoticesAt(std::initializer_list<std::pair<int, BOOL>> notices) {
        std::vector<int> reportedAt;
        for (const auto& [sec, bNoisy] : notices) {
            // The difference is unsigned, so the seconds must not go backwards, within one call or
            // across calls on the same m_t0: an earlier time would wrap to a huge advance. After a
            // notice at 10, one at 20 advances 10000 ms.
            Advance(m_t0 + sec * 1000ull - Now());
            // A report is tied to its notice by the growth of the list during the call, which
            // works because reports are made before NotifySelfMicNoisy returns.
            const std::size_t before = w.noisyReports.size();
            m_logic->NotifySelfMicNoisy(bNoisy);
            if (w.noisyReports.size() != before) reportedAt.push_back(sec);
        }
        return reportedAt;
    }
    // The cast is valid only for logics of this concrete class, such as those NewLogic creates.
    const ChangkongNoisyConfig& ConfigOf(IConfGroupAndDiscussChangKongLogic* p) {
        return static_cast<ConfGroupAndDiscussChangKongLogic*>(p)->NoisyConfig();
    }
    // The events but the refreshes.
    std::vector<std::string> NoisyEvents() const {
        std::vector<std::string> out;
        for (const std::string& e : m_events->events)
            if (e != "refresh") out.push_back(e);
        return out;
    }
    std::uint64_t m_t0 = 0;
};

TEST_F(ChangkongNoiseTest, ConfigurationFromTheServerFile) {
    struct Case {
        std::string xml;
        DWORD level, quality, report;
    };
    // Once the element is found, each value converts up to its first non-digit: "7s" gives 7, "x"
    // and a missing key give 0. Without the element, or with text that is not XML, the defaults
    // stay. The first row also starts with a byte order mark.
    const Case cases[] = {
        {"\xEF\xBB\xBF<cfg><ChangKongMicNoisy CheckLevel=\"3\" QualityInterval=\"0\" ReportInterval=\"9\"/></cfg>", 3,
         0, 9},
        {"<cfg><ChangKongMicNoisy CheckLevel=\"2\"/></cfg>", 2, 0, 0},  // missing keys convert as empty texts
        {"<cfg><ChangKongMicNoisy CheckLevel=\"x\" QualityInterval=\"7s\" ReportInterval=\"4\"/></cfg>", 0, 7, 4},
        {"<cfg></cfg>", 1, 2, 5},
        {"not xml", 1, 2, 5},
    };
    for (const Case& c : cases) {
        Configure(c.xml);
        auto spLogic = NewLogic();
        const ChangkongNoisyConfig& cfg = ConfigOf(spLogic);
        EXPECT_EQ(cfg.dwCheckLevel, c.level) << c.xml;
        EXPECT_EQ(cfg.dwQualityInterval, c.quality) << c.xml;
        EXPECT_EQ(cfg.dwReportInterval, c.report) << c.xml;
    }
    keelson::sim::RemoveServerConfig(2, 19);
    auto spDefaults = NewLogic();
    EXPECT_EQ(ConfigOf(spDefaults).dwReportInterval, 5u);
    EXPECT_TRUE(HasLog(L"ChangkongLog ConfGroupAndDiscussChangKongLogic::ReadCSCRawData ",
                       L"QueryConfig failed: wAppId=2, dwFileId=19"));
}

TEST_F(ChangkongNoiseTest, NoisyIsConfirmedThenRepeatedQuietOnce) {
    StartOpen();
    // The notice at 0 only starts the wait, 2 is too early and 5 confirms. Then 6 is too early
    // again and 10 is a full 5 s interval after the last report.
    EXPECT_EQ(NoticesAt({{0, TRUE}, {2, TRUE}, {5, TRUE}, {6, TRUE}, {10, TRUE}}), (std::vector<int>{5, 10}));
    // The change at 20 waits and is confirmed at 25. At 30 nothing goes out, since quiet is
    // reported once and not repeated.
    EXPECT_EQ(NoticesAt({{20, FALSE}, {25, FALSE}, {30, FALSE}}), (std::vector<int>{25}));
    EXPECT_EQ(w.noisyReports, (std::vector<BOOL>{TRUE, TRUE, FALSE}));
    EXPECT_EQ(NoisyEvents(), (std::vector<std::string>{"noisy 10001 1", "noisy 10001 1", "noisy 10001 0"}));
    // Three reports to the server, each counted under both keys, make six.
    EXPECT_EQ(ReportsOf({kReportNoisyReported, kReportNoisyReported2}).size(), 6u);
    EXPECT_EQ(ReportsOf({kReportNoisyReported, kReportNoisyReported2}).front(), kReportNoisyReported);
}

TEST_F(ChangkongNoiseTest, QualityIntervalZeroReportsAtOnce) {
    Configure("<cfg><ChangKongMicNoisy CheckLevel=\"1\" QualityInterval=\"0\" ReportInterval=\"5\"/></cfg>");
    StartOpen();
    // With no confirmation wait the first notice and the change at 2 report at once. The one at 1
    // passes too, though the report interval is 5 s.
    EXPECT_EQ(NoticesAt({{0, TRUE}, {1, TRUE}, {2, FALSE}}), (std::vector<int>{0, 1, 2}));
}

TEST_F(ChangkongNoiseTest, RefreshClearsANoisyStateSilentForMoreThanTenSeconds) {
    StartOpen();
    NoticesAt({{0, TRUE}, {5, TRUE}});
    // Makes sure the state is confirmed noisy before the silence begins.
    ASSERT_EQ(w.noisyReports.size(), 1u);
    m_events->events.clear();
    // The refresh runs every 5 s from the start; the last notice was at 5 s.
    Advance(m_t0 + 15000 - Now());  // 10 s of silence at most: still noisy
    EXPECT_FALSE(HasLog(L"ChangkongLog ConfGroupAndDiscussChangKongLogic::OnTimerCallback ", L"SetNoisyFalse"));
    // The refresh at 20 s finds 15 s of silence, above the limit of 10, and clears the state.
    Advance(5000);  // 15 s of silence
    EXPECT_EQ(CountLogs(L"ChangkongLog ConfGroupAndDiscussChangKongLogic::OnTimerCallback ", L"SetNoisyFalse"), 1u);
    // Two more refreshes find the state already quiet, so it is not cleared again.
    Advance(10000);
    EXPECT_EQ(CountLogs(L"ChangkongLog ConfGroupAndDiscussChangKongLogic::OnTimerCallback ", L"SetNoisyFalse"), 1u);
    EXPECT_EQ(w.noisyReports.size(), 1u);  // the change itself waits for confirmation
    for (const std::string& e : m_events->events) EXPECT_EQ(e, "refresh");
    // The clock has moved 25 s since the events were cleared, about five refresh periods.
    EXPECT_GE(m_events->events.size(), 4u);
}

TEST_F(ChangkongNoiseTest, CheckLevelZeroHasNoRefresh) {
    Configure("<cfg><ChangKongMicNoisy CheckLevel=\"0\" QualityInterval=\"2\" ReportInterval=\"5\"/></cfg>");
    StartOpen();
    NoticesAt({{0, TRUE}, {5, TRUE}});
    // Level 0 stops the refresh only: the notice at 5 s is still confirmed and reported.
    EXPECT_EQ(w.noisyReports.size(), 1u);
    m_events->events.clear();
    Advance(30000);
    EXPECT_TRUE(m_events->events.empty());
    EXPECT_EQ(w.deviceCalls.back(), "Level 0");
}

TEST_F(ChangkongNoiseTest, ClosedMicrophoneIsNeverShownNoisy) {
    // The start is done by hand because StartOpen would open the microphone.
    StartLogic();
    m_logic->SetSelfMicOff(1);
    m_events->events.clear();
    m_t0 = Now();
    EXPECT_TRUE(NoticesAt({{0, TRUE}, {5, TRUE}}).empty());
    // Two noisy notices give a single event, and it says quiet.
    EXPECT_EQ(NoisyEvents(), (std::vector<std::string>{"noisy 10001 0"}));
    EXPECT_TRUE(ReportsOf({kReportNoisyReported}).empty());
}

TEST_F(ChangkongNoiseTest, ClosingANoisyMicrophoneReportsIt) {
    StartOpen();
    // One notice is enough: closing is reported although the noisy state was never confirmed.
    NoticesAt({{0, TRUE}});
    CJMComPtr<IJMData> spBag;
    Util::Data::CreateJMData(&spBag);
    spBag->SetWord("wMicState", 1);
    zk::sim::FireEvent(m_volume, 0x10005, spBag);
    EXPECT_EQ(ReportsOf({kReportNoisyMicClosed, kReportNoisyMicClosed2}),
              (std::vector<std::wstring>{kReportNoisyMicClosed, kReportNoisyMicClosed2}));
}

TEST_F(ChangkongNoiseTest, OtherMembersNoiseFromTheEngineThread) {
    StartOpen();
    std::thread engine([&] { w.noisySink->OnS2CMicNoisy(kMember, 0x101); });
    // Once joined, the call is known to be over, so the empty event list below means the notice is
    // queued for this thread and not merely late. RunUntilIdle then delivers it, with 0x101 coming
    // out as 1.
    engine.join();
    EXPECT_TRUE(m_events->events.empty());
    RunUntilIdle();
    EXPECT_EQ(m_events->events, (std::vector<std::string>{"noisy 20002 1"}));
    EXPECT_EQ(ReportsOf({kReportNoisyPush, kReportNoisyPush2}),
              (std::vector<std::wstring>{kReportNoisyPush, kReportNoisyPush2}));
}

}  // namespace
}  // namespace folio::test::changkong
