// The main logic's measurements over a scripted session and engine: the quality record's keys,
// the data reports every 15 s with their n/a rules, the processor tip, "dc02207", the speed
// test's quality extension and the close records of time-outs.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "ConfLogicEvents.h"
#include "MainWinFakes.h"
#include "HostFixture.h"
#include "IConfAutoSpeedTest.h"
#include "ClassAliases.h"
#include "HostFrameworkObjects.h"
#include "ScriptedSession.h"
#include "ScriptedToolbar.h"
#include "base/CoreUtil.h"
#include "calyx/AVGSessionSim.h"
#include "calyx/CPUMonitorSim.h"
#include "calyx/VideoSim.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "hearth/TimeUtil.h"
#include "keelson/IMConnectionEventExt.h"
#include "keelson/NetInfo.h"
#include "keelson/PbCodec.h"
#include "keelson/ReportServicesSim.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"
#include "logic/main/CFLMain.h"
#include "logic/main/MainReportTexts.h"
#include "logic/main/MainTickCounters.h"
#include "win/DisplaySim.h"
#include "win/ProcessSim.h"
#include "zk/sim.h"

namespace {

using namespace folio::test;
using calyx::sim::AVGMember;

// The own member's number. It is set as the simulation's own number and also placed in the
// scripted member list. The two must agree, because the data reports are sent only while the own
// member is in the room.
constexpr DWORD kSelf = 50001;
constexpr DWORD kGroup = 30001;
// Media flags of a scripted member, combined with a bitwise or: kVideo | kShare1 is a member who
// sends a camera picture and a share.
constexpr BYTE kAudio = 2;
constexpr BYTE kVideo = 1;
constexpr BYTE kShare1 = 0x10;
// The n/a markers, all bits set in the width of the value: 4294967295 for 32-bit values and 65535
// for 16-bit ones. Both reach the report text as plain decimals, so a test must know each value's
// width.
constexpr DWORD kNa32 = 4294967295u;
constexpr DWORD kNa16 = 65535;

// Stands in for the speed test service. It runs nothing and only keeps what the main logic passes
// to Start and how often it calls Stop, so the tests can read both after the session has ended.
class CSpeedTestProbe : public com::CComObjectRootEx, public IConfAutoSpeedTest {
public:
    FOLIO_COM_MAP(CSpeedTestProbe, IConfAutoSpeedTest)
    std::vector<CJMComPtr<IJMData>> starts;
    int stops = 0;
    HRESULT STDMETHODCALLTYPE Start(IJMData* pData) override {
        // The smart pointer holds its own reference, so the bag can still be read after the caller
        // has let go of it.
        starts.emplace_back(pData);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Stop() override {
        ++stops;
        return S_OK;
    }
};

// Splits a report text such as "1;0;3" into {1, 0, 3}. Empty text gives an empty vector. An empty
// field, including one left by a trailing separator, makes std::stoul throw, so a malformed report
// fails the test instead of being read as zero.
std::vector<DWORD> Values(const std::wstring& text) {
    std::vector<DWORD> values;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const std::size_t end = text.find(L';', start);
        // For the last field end is npos, and substr then cuts the oversized length down to the
        // rest of the text.
        values.push_back(static_cast<DWORD>(std::stoul(text.substr(start, end - start))));
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return values;
}

// Builds one session around a real CCFLMain: the world plays the session's data, the script plays
// the engine, and the sim namespaces collect what is sent. A test adjusts the world or the script,
// drives the state events, moves the clock with Advance, then reads the collected reports.
class CFLMainReportsTest : public folio::testkit::HostFixture {
protected:
    CFLMainReportsTest() : m_scripted(&m_world) {
        // The tick counters are shared by the whole process, not owned by a logic. Without this
        // reset the "every third tick" rules would start at whatever count the previous test left.
        tagMainTickCounters::Shared().Reset();
        keelson::sim::SetSelfUin(kSelf);
        keelson::sim::ClearDataReports();
        keelson::sim::ClearSyncReports();
        keelson::sim::ClearRealTimeReports();
        keelson::sim::ClearPbEncodes();
        keelson::sim::SetLocation(L"Lyon", L"Rhone", L"France");
        calyx::sim::SetCPULoads(0, {});
        folio::testkit::AddWindowClassAliases(Core());
        folio::testkit::OfferMainWinFakes(Core());
        host::ClearHostObjectCalls();
        Core().RegisterService(com::IidOf<ICsRealTimeReportService>(), keelson::sim::NewCsRealTimeReportService());
        Core().RegisterService(com::IidOf<ILocationService>(), keelson::sim::NewLocationService());
        Core().RegisterService(com::IidOf<IPbCodecService>(), keelson::sim::NewPbCodecService());
        com::MakeObject(m_speedTest);
        Core().RegisterService(com::IidOf<IConfAutoSpeedTest>(), static_cast<IConfAutoSpeedTest*>(m_speedTest.p()));
        CJMComPtr<IJMCFMainWinCtrl> spControl;
        Util::Core::CreateObject(com::IidOf<IJMCFMainWinCtrl>(), com::IidOf<IJMCFMainWinCtrl>(), spControl.ppv());
        m_world.control = spControl.p();
        m_world.dwUin = kGroup;
        // The room id and the create time return in two forms: as the decimal text "16;32" in the
        // data reports, and packed as 0x0000002000000010 in the quality record.
        m_world.dwRoomID = 0x10;
        m_world.dwCreateTime = 0x20;
        m_world.dwStartType = 6;
        m_world.pGlobalInfo = &m_global;
        // The default room: the own member and 102 with microphones, 101 with a camera. Tests
        // replace the list through m_script, also in mid-session, and the next tick sees the
        // change.
        m_script->members = {{kSelf, kAudio}, {101, kVideo}, {102, kAudio}};
        m_world.avLogic = EngineOf(m_script);
        // Comes last, so that the services, the world and the engine are all in place before the
        // logic is given its owner.
        NewMain();
    }
    // The world's pointer and the logic itself go before the core shuts down, so the logic is not
    // left running without its services.
    ~CFLMainReportsTest() override {
        m_world.logic = nullptr;
        m_main = nullptr;
        win::sim::ResetDisplay();
        Core().Shutdown();
    }

    // Puts a fresh logic on the same world and script, so that nothing measured by the old one
    // carries into the next case. The shared tick counters and the collected reports are not
    // touched; a test that counts them has to clear them itself.
    void NewMain() {
        m_main = nullptr;
        com::MakeObject(m_main);
        m_world.logic = static_cast<IConfMainLogic*>(m_main.p());
        m_main->SetOwner(m_scripted.Owner());
    }
    void Event(LONG n, IJMData* p = nullptr) { m_main->OnEvent(n, p); }
    // dwArg1 carries the new state. The old state in dwArg0 is sent as 0 every time, also when the
    // session leaves state 5.
    void State(DWORD dwNew) { Event(Evt_OnSessionStateChanged, Bag({{"dwArg0", 0}, {"dwArg1", dwNew}})); }
    // The full way into a session: state 1, state 5, then the started event. Some tests send only
    // the two states, which is enough for the two-second ticks and the quality record.
    void Connect() {
        State(1);
        State(5);
        Event(Evt_OnSessionStarted, Util::Data::NewData());
    }
    // The ended event comes before state 0, and it is state 0 that makes the logic send its
    // quality record.
    void End() {
        Event(Evt_OnSessionEnded, Util::Data::NewData());
        State(0);
    }
    // The quality record as it went to the report service.
    CJMComPtr<IJMData> Record() const {
        // Returns the newest record, or null when none was sent, which is why the callers assert
        // on it before reading keys. Where several sessions run in one test, clear the list
        // between them or an older record could be taken for the new one.
        const auto reports = keelson::sim::RealTimeReports();
        return reports.empty() ? nullptr : reports.back().spData;
    }
    // Keeps the order in which the reports were sent, so back() is the newest one of that id.
    std::vector<keelson::sim::DataReportRecord> ReportsOf(DWORD dwId) const {
        std::vector<keelson::sim::DataReportRecord> out;
        for (const auto& r : keelson::sim::DataReports())
            if (r.reportId == dwId) out.push_back(r);
        return out;
    }
    // The values of the newest report with this id, taken from its second text. The result is
    // empty if no such report was sent.
    std::vector<DWORD> LastReport(DWORD dwId) const {
        const auto reports = ReportsOf(dwId);
        return reports.empty() ? std::vector<DWORD>{} : Values(reports.back().text2);
    }
    void BreakConnection() {
        Broadcast<IJMIMConnectionEventExt>(L"OnConnectionBroken",
                                           [](IJMIMConnectionEventExt* p) { p->OnConnectionBroken(); });
    }

    // m_world is declared before m_scripted because the latter is constructed with its address.
    // Members are destroyed in reverse order, so the world also outlives the scripted session.
    World m_world;
    tagConfGlobalInfo m_global;
    ScriptedSession m_scripted;
    std::shared_ptr<calyx::sim::AVGSessionScript> m_script = std::make_shared<calyx::sim::AVGSessionScript>();
    CJMComPtr<com::CComObjectNoLock<CCFLMain>> m_main;
    CJMComPtr<com::CComObjectNoLock<CSpeedTestProbe>> m_speedTest;
};

TEST_F(CFLMainReportsTest, TheRecordNamesTheSessionAndItsRoom) {
    m_world.bRoomRequest = TRUE;
    m_world.nLastStep = 7;
    Connect();
    // Read before the clock moves on. The five seconds that follow make sure the record holds the
    // time of entering and not the time of the end.
    const DWORD dwEnter = static_cast<DWORD>(Util::Time::GetRegulatedTime());
    Advance(5000);
    End();
    CJMComPtr<IJMData> spRecord = Record();
    ASSERT_TRUE(spRecord);
    WORD wSubBizType = 0;
    ULONGLONG u64ExRoomId = 0, u64DiscId = 0, u64Step = 0;
    BYTE cSendOrRecv = 0, cEndStat = 0;
    DWORD dwEnterRoomTime = 0, dwStartTime = 0;
    spRecord->GetWord("wSubBizType", &wSubBizType);
    spRecord->GetUInt64("ddwExRoomID", &u64ExRoomId);
    spRecord->GetUInt64("ddwDiscID", &u64DiscId);
    spRecord->GetUInt64("ddwReserved4", &u64Step);
    spRecord->GetByte("cSendOrRecv", &cSendOrRecv);
    spRecord->GetByte("cEndStat", &cEndStat);
    spRecord->GetDWord("dwEnterRoomTime", &dwEnterRoomTime);
    spRecord->GetDWord("dwStartTime", &dwStartTime);
    // Start type 6 maps to sub business type 16.
    EXPECT_EQ(wSubBizType, 16);
    // The create time 0x20 fills the high 32 bits and the room id 0x10 the low 32 bits.
    EXPECT_EQ(u64ExRoomId, 0x0000002000000010ull);
    EXPECT_EQ(u64DiscId, kGroup);
    EXPECT_EQ(u64Step, 7u);
    EXPECT_EQ(cSendOrRecv, 1);
    EXPECT_EQ(cEndStat, 1);
    EXPECT_EQ(dwEnterRoomTime, dwEnter);
    EXPECT_EQ(dwStartTime, dwEnter);
    BSTR bsLogExt = nullptr;
    ASSERT_EQ(spRecord->GetString("strLogExt", &bsLogExt), S_OK);
    const std::string strLogExt = hearth::WideToUtf8(bsLogExt);
    // The string returned by GetString belongs to the caller. It is converted first, because the
    // pointer is invalid once freed.
    SysFreeString(bsLogExt);
    // The text is built from 32 upper-case hex digits, the enter time in seconds, 16, the group
    // and the own number. In this setup 16 is both the room id and the sub business type.
    EXPECT_TRUE(std::regex_match(strLogExt, std::regex("Auto_[0-9A-F]{32}_" + std::to_string(dwEnter) + "_16_30001_50001")))
        << strLogExt;
    // Connected, the running speed test was stopped.
    EXPECT_EQ(m_speedTest->stops, 1);
}

TEST_F(CFLMainReportsTest, SubBusinessTypeAndDirectionByStart) {
    // Each row gives a start type, whether a room request was made, and the end reason. Start
    // types 0, 1, 8 and 9 give sub type 1, type 2 gives 2, types 3 and 5 give 4, and type 6 gives
    // 16. A room request turns the direction from 2 to 1, and end reason 5 gives end status 2
    // where 1000 gives 1.
    const struct {
        DWORD dwStartType;
        BOOL bRoomRequest;
        WORD wSubBizType;
        BYTE cSendOrRecv;
        LONG nEndReason;
        BYTE cEndStat;
    } cases[] = {{0, FALSE, 1, 2, 1000, 1}, {1, TRUE, 1, 1, 5, 2},   {2, FALSE, 2, 2, 1000, 1},
                 {3, FALSE, 4, 2, 1000, 1}, {5, FALSE, 4, 2, 1000, 1}, {6, FALSE, 16, 2, 1000, 1},
                 {8, FALSE, 1, 2, 1000, 1}, {9, FALSE, 1, 2, 1000, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dwStartType);
        m_world.dwStartType = c.dwStartType;
        m_world.bRoomRequest = c.bRoomRequest;
        m_world.nEndReason = c.nEndReason;
        m_script->members = {{kSelf, kAudio}};
        NewMain();
        // Makes Record() answer for this case alone. Otherwise a case that sent nothing would be
        // checked against its predecessor's record.
        keelson::sim::ClearRealTimeReports();
        // The state changes alone are enough here; neither the started nor the ended event is
        // needed for a record to be sent.
        State(1);
        State(5);
        State(0);
        CJMComPtr<IJMData> spRecord = Record();
        ASSERT_TRUE(spRecord);
        WORD w = 0;
        BYTE c1 = 0, c2 = 0;
        DWORD dwReason = 0;
        spRecord->GetWord("wSubBizType", &w);
        spRecord->GetByte("cSendOrRecv", &c1);
        spRecord->GetByte("cEndStat", &c2);
        spRecord->GetDWord("dwEndReason", &dwReason);
        EXPECT_EQ(w, c.wSubBizType);
        EXPECT_EQ(c1, c.cSendOrRecv);
        EXPECT_EQ(c2, c.cEndStat);
        EXPECT_EQ(dwReason, static_cast<DWORD>(c.nEndReason));
    }
}

TEST_F(CFLMainReportsTest, TheScreenTheShareAndTheMachineAtStateNone) {
    // The record keeps the level in one byte. 300 must arrive as 255, the limit of the byte; a
    // plain cast would give 44.
    calyx::sim::SetCPULevel(300);
    // The second monitor is 1280 by 1024. Its height differs from the 720 of the share below, so
    // the packed value shows which of the two sizes was used.
    win::sim::SetMonitors({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}}, {RECT{1920, 0, 3200, 1024}, RECT{}}});
    // Plays the listener that knows the share's size. The logic fires the event with a bag, the
    // listener writes width and height into it, and the logic reads them back when the call
    // returns.
    m_world.onFired = [](LONG nEvent, IJMData* pData) {
        if (nEvent != Evt_OnEndReportData) return;
        LogicArg::Set(pData, LogicArg::ul64Arg0, 1280ull);
        LogicArg::Set(pData, LogicArg::ul64Arg1, 720ull);
    };
    m_world.servers = {tagInterfaceServer{0x0A000001, 8000}};
    Connect();
    End();
    CJMComPtr<IJMData> spRecord = Record();
    ASSERT_TRUE(spRecord);
    ULONGLONG u64Packed = 0;
    BYTE cMonitors = 0, cCpuLevel = 0;
    DWORD dwIP = 0;
    WORD wPort = 0;
    spRecord->GetUInt64("ddwReserved1", &u64Packed);
    spRecord->GetByte("cReserved1", &cMonitors);
    spRecord->GetByte("cReserved2", &cCpuLevel);
    spRecord->GetDWord("dwIFServerIP", &dwIP);
    spRecord->GetWord("wIFServerPort", &wPort);
    // Four 16-bit parts from high to low: 0x0780 = 1920 and 0x0438 = 1080 from the first monitor,
    // then 0x0500 = 1280 and 0x02D0 = 720 from the listener's answer.
    EXPECT_EQ(u64Packed, 0x07800438050002D0ull);
    EXPECT_EQ(cMonitors, 2);
    EXPECT_EQ(cCpuLevel, 255);
    EXPECT_EQ(dwIP, 0x0A000001u);
    EXPECT_EQ(wPort, 8000);
    EXPECT_TRUE(HasLog(L"Calyx|CFLMain", L"OnCsReport_SessionStateNone | uIPCount=1, dwIP=167772161, wPort=8000"));
}

TEST_F(CFLMainReportsTest, TheMembersAtTheEndAndTheMainThreadLoad) {
    m_script->members.clear();
    // Twenty-five members, 1001 to 1025, go past the limit of twenty names. The count in the
    // record is still the full 25; only the list of numbers is cut.
    for (DWORD i = 1; i <= 25; ++i) m_script->members.push_back({1000 + i, kAudio});
    win::sim::SetThreadBusyPercent(25);
    Connect();
    Advance(60000);
    End();
    win::sim::SetThreadBusyPercent(10);
    CJMComPtr<IJMData> spRecord = Record();
    ASSERT_TRUE(spRecord);
    WORD wCount = 0;
    BSTR bsAll = nullptr;
    ULONGLONG u64Load = 0;
    spRecord->GetWord("wUINCnt", &wCount);
    spRecord->GetString("strAllUIN", &bsAll);
    spRecord->GetUInt64("ddwReserved8", &u64Load);
    std::wstring expected;
    // Each number is followed by a semicolon, the twentieth too.
    for (DWORD i = 1; i <= 20; ++i) expected += std::to_wstring(1000 + i) + L";";
    EXPECT_EQ(wCount, 25);
    EXPECT_EQ(std::wstring(bsAll != nullptr ? bsAll : L""), expected);
    SysFreeString(bsAll);
    EXPECT_EQ(u64Load, 25u);
}

TEST_F(CFLMainReportsTest, FourReportsEvery15SecondsInTheirOrder) {
    Connect();
    // One millisecond short of the interval: nothing may be sent before the full 15 seconds have
    // passed.
    Advance(14999);
    EXPECT_TRUE(ReportsOf(kReportRoomInfo).empty());
    Advance(1);
    std::vector<DWORD> ids;
    // Goes through everything that was sent, not just the known ids, so an additional report would
    // also break the comparison of the order below.
    for (const auto& r : keelson::sim::DataReports()) {
        ids.push_back(r.reportId);
        EXPECT_EQ(r.text1, L"16;32");
        EXPECT_EQ(r.value1, kSelf);
        EXPECT_EQ(r.flag, 3u);
    }
    EXPECT_EQ(ids, (std::vector<DWORD>{kReportRoomInfo, kReportStability, kReportFluency, kReportQuality}));
    // The own microphone on, no camera, no share; all three microphones on, one camera, nobody sharing.
    EXPECT_EQ(LastReport(kReportRoomInfo), (std::vector<DWORD>{1, 0, 0, 0, 0, 3, 1, 0}));
    // One log line for each of the four reports.
    EXPECT_EQ(CountLogs(L"Calyx|CFLMain", L"0X8009F8"), 4u);
    EXPECT_TRUE(HasLog(L"Calyx|CFLMain", L"reportRoomInfo=[16;32], reportRoomInfoData=[1;0;0;0;0;3;1;0]"));
    // Without the own member in the room nothing is sent.
    keelson::sim::ClearDataReports();
    // The engine reads the script live, so this takes the own member out of the room while the
    // session goes on.
    m_script->members = {{101, kVideo}};
    Advance(15000);
    EXPECT_TRUE(keelson::sim::DataReports().empty());
}

TEST_F(CFLMainReportsTest, ValuesThatDoNotApplyAreAllBitsSet) {
    // The engine delivers these numbers throughout the test. Only the members change between the
    // three steps, so each switch between a number and n/a comes from who is sending. The four
    // losses differ, which also fixes their order.
    auto& st = m_script->stats;
    st.room.wSendLoss = 120;
    st.room.wSendLossUp = 130;
    st.room.wRecvLoss = 140;
    st.room.wRecvLossDown = 150;
    st.audio = AudioStat{.dwTotalPackets = 200, .dwLostPackets = 10, .dwLossCnt = 3, .cValid = 1};
    st.mainSend.dwValue = 9;
    st.mainSend.bigStream.dwKbps = 500;

    // Nobody sends anything: the own microphone off too.
    m_script->members = {{kSelf, kAudio, 0, 0, 0, 1}, {102, kAudio, 0, 0, 0, 1}};
    Connect();
    Advance(15000);
    std::vector<DWORD> stability = LastReport(kReportStability);
    ASSERT_EQ(stability.size(), 8u);
    // The last 1 in each member entry switches the microphone off although the audio flag stays
    // set. With nobody sending, the losses 120 to 150 are withheld and the 16-bit marker is sent
    // in their place.
    EXPECT_EQ(std::vector<DWORD>(stability.begin(), stability.begin() + 4),
              (std::vector<DWORD>{kNa16, kNa16, kNa16, kNa16}));
    EXPECT_EQ(stability[4], 9500u);  // (200 - 10) * 10000 / 200
    EXPECT_EQ(stability[5], 3u);
    EXPECT_EQ(stability[6], kNa32);  // the own camera is off
    EXPECT_EQ(stability[7], 0u);     // no receive records

    // The own camera off, another member's on: every main-video send value is n/a.
    m_script->members = {{kSelf, kAudio}, {101, kVideo}};
    Advance(15000);
    stability = LastReport(kReportStability);
    // Now the own microphone and another member's camera are on, so the room's losses apply again,
    // while the values of the own camera still do not.
    EXPECT_EQ(std::vector<DWORD>(stability.begin(), stability.begin() + 4), (std::vector<DWORD>{120, 130, 140, 150}));
    EXPECT_EQ(stability[6], kNa32);
    const std::vector<DWORD> fluency = LastReport(kReportFluency);
    ASSERT_GE(fluency.size(), 10u);
    // Places 6 to 9 hold the values for the main video being sent. They follow the own camera, not
    // the cameras of others.
    EXPECT_EQ(std::vector<DWORD>(fluency.begin() + 6, fluency.begin() + 10),
              (std::vector<DWORD>{kNa32, kNa32, kNa32, kNa32}));
    const std::vector<DWORD> quality = LastReport(kReportQuality);
    ASSERT_GE(quality.size(), 5u);
    EXPECT_EQ(quality[3], kNa32);
    EXPECT_EQ(quality[4], kNa32);

    // With the own camera on the values come through.
    m_script->members = {{kSelf, kVideo}, {101, kVideo}};
    Advance(15000);
    // Place 6 is mainSend.dwValue, and place 6 of the fluency report is the big stream's 500 kbps.
    EXPECT_EQ(LastReport(kReportStability)[6], 9u);
    EXPECT_EQ(LastReport(kReportFluency)[6], 500u);
}

TEST_F(CFLMainReportsTest, AtMostSixteenReceiveRecords) {
    m_script->members = {{kSelf, kAudio}};
    // Twenty cameras are received, four more than a report can carry. The loss grows with the
    // index, so the first record can be told from the others.
    for (DWORD i = 1; i <= 20; ++i) {
        m_script->members.push_back({200 + i, kVideo});
        VideoRecvStat recv;
        recv.fLoss = 0.0125f * static_cast<float>(i);
        recv.dwWidth = 640;
        recv.dwHeight = 360;
        m_script->stats.mainRecv[200 + i] = recv;
    }
    Connect();
    Advance(15000);
    const std::vector<DWORD> stability = LastReport(kReportStability);
    // Seven fixed values, the number of records, then one loss for each record: 7 + 1 + 16 = 24.
    ASSERT_EQ(stability.size(), 7u + 1 + 16);
    EXPECT_EQ(stability[7], 16u);
    // The engine gives the loss as a fraction: 0.0125 is 1.25 percent and is sent as 125.
    EXPECT_EQ(stability[8], 125u);  // the first record's loss, in hundredths of a percent
    // Eighteen fixed values, the count, then four values for each of the 16 records, 83 in all.
    EXPECT_EQ(LastReport(kReportFluency).size(), 3u + 3 + 4 + 4 + 4 + 1 + 16 * 4);
    const std::vector<DWORD> quality = LastReport(kReportQuality);
    // This report holds two lists, each with its own count and two values for each record. The
    // counts stand at places 5 and 48, and the text ends with the last record's height of 360. A
    // change to the layout has to move these sums along with it.
    ASSERT_EQ(quality.size(), 5u + 1 + 32 + 8 + 2 + 1 + 32);
    EXPECT_EQ(quality[5], 16u);
    EXPECT_EQ(quality[5 + 1 + 32 + 8 + 2], 16u);
    EXPECT_EQ(quality.back(), 360u);
}

TEST_F(CFLMainReportsTest, TheProcessorTipNeedsThreeSamplesAboveSeventyPercent) {
    // The check takes the total load of every third sampling tick (every 6 s).
    const struct {
        const char* name;
        std::vector<DWORD> loads;  // per sampling tick
        int tipsAfterNine;
    } cases[] = {
        {"three above", std::vector<DWORD>(9, 7001), 1},
        {"one of 6999 among them", {7001, 7001, 7001, 7001, 7001, 6999, 7001, 7001, 7001}, 0},
        {"7000 is not above", {0, 0, 7001, 0, 0, 7000, 0, 0, 7001}, 0},
        {"only the third ticks count", {9000, 9000, 7001, 9000, 9000, 7001, 100, 100, 7001}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines up the third entry of the loads with the third tick. The counter outlives the
        // logic, so NewMain alone would not start it again.
        tagMainTickCounters::Shared().Reset();
        host::ClearHostObjectCalls();
        calyx::sim::SetCPULoads(100, c.loads);
        NewMain();
        Connect();
        Advance(9 * 2000);
        int tips = 0;
        for (const std::string& call : host::HostObjectCalls())
            if (call == "MainWinCtrl.ShowErrorTip Conference_Check_OverCPUSafeLevel") ++tips;
        EXPECT_EQ(tips, c.tipsAfterNine);
        End();
    }
}

TEST_F(CFLMainReportsTest, TheBrightnessTipOnceAMinuteFromTheAnswerToEvent39) {
    // The rows stand on both sides of the limits: light 69 gives the tip even at 30 frames, 89
    // gives it at 6 frames but not at 7, and 90 does not give it even at 1 frame. An answer with
    // bArg0 false is ignored however dark the picture is.
    const struct {
        const char* name;
        bool bAnswer;
        BOOL bChecked;
        INT nLight;
        DWORD dwCaptureFps;
        int tips;
    } cases[] = {
        {"nobody answers", false, FALSE, 0, 0, 0},
        {"dark", true, TRUE, 69, 30, 1},
        {"dim with a slow capture", true, TRUE, 89, 6, 1},
        {"dim with a fast capture", true, TRUE, 89, 7, 0},
        {"bright", true, TRUE, 90, 1, 0},
        {"not checked", true, FALSE, 10, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tagMainTickCounters::Shared().Reset();
        host::ClearHostObjectCalls();
        m_script->stats.mainSend.dwFrameRate = c.dwCaptureFps;
        int asked = 0;
        m_world.onFired = [&](LONG nEvent, IJMData* pData) {
            if (nEvent != Evt_OnStatisticsTip) return;
            // Counted before the early return, so that the question is also seen in the case where
            // nobody answers it.
            ++asked;
            if (!c.bAnswer) return;
            LogicArg::Set(pData, LogicArg::bArg0, c.bChecked);
            LogicArg::Set(pData, LogicArg::nArg0, c.nLight);
        };
        NewMain();
        Connect();
        // Twenty-nine ticks of two seconds must pass without the question being asked.
        Advance(29 * 2000);
        EXPECT_EQ(asked, 0);
        Advance(2000);
        EXPECT_EQ(asked, 1) << "the thirtieth tick";
        int tips = 0;
        for (const std::string& call : host::HostObjectCalls())
            if (call == "MainWinCtrl.ShowErrorTip Conference_Check_TooDark") ++tips;
        EXPECT_EQ(tips, c.tips);
        End();
        // The handler refers to asked and to the case by reference. It is removed after End, which
        // may still fire events, and before those variables go out of scope.
        m_world.onFired = nullptr;
    }
}

TEST_F(CFLMainReportsTest, TheStartTypeFollowsWhatTheRoomShows) {
    // The session starts as type 1. Another member's camera turns it into type 2 and another
    // member's share into type 8. A share changes nothing when the application type is 2 or when
    // it is the own share. An empty list means the type must stay as it is.
    const struct {
        const char* name;
        DWORD dwAppType;
        std::vector<AVGMember> members;
        std::vector<LONG> changes;
    } cases[] = {
        {"a camera", 0, {{kSelf, kAudio}, {101, kVideo}}, {2}},
        {"another's share", 0, {{kSelf, kAudio}, {101, kAudio | kShare1}}, {8}},
        {"a share in a group application", 2, {{kSelf, kAudio}, {101, kAudio | kShare1}}, {}},
        {"the own share", 0, {{kSelf, kAudio | kShare1}}, {}},
        {"nothing", 0, {{kSelf, kAudio}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_world.dwStartType = 1;
        m_world.dwAppType = c.dwAppType;
        m_world.bRoomRequest = TRUE;  // no check at the start
        m_world.dwAttr3 = 1;
        m_world.startTypeChanges.clear();
        m_script->members = c.members;
        NewMain();
        State(1);
        State(5);
        // A single tick is enough for the logic to look at the members and change the type.
        Advance(2000);
        EXPECT_EQ(m_world.startTypeChanges, c.changes);
        End();
    }
}

TEST_F(CFLMainReportsTest, Dc02207FromTheServersPlaceOrTheLocationService) {
    // The server's place names arrive as buffers of UTF-8 bytes, not as wide strings, so the test
    // has to supply them in the same form.
    const auto utf8 = [](const std::wstring& text) {
        const std::string bytes = hearth::WideToUtf8(text);
        CJMComPtr<IJMBuffer> spBuffer;
        Util::Data::CreateJMBuffer(&spBuffer);
        spBuffer->SetData(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
        return spBuffer;
    };
    // Country and province are taken from the same source. If either one is a placeholder, or the
    // country is empty, both come from the location service. The "unknown" row shows it: its
    // province Vaud is usable, yet Rhone is sent together with France.
    const struct {
        const char* name;
        std::wstring country, province;
        std::wstring expectCountry, expectProvince;
    } cases[] = {
        {"known", L"Suisse", L"Vaud", L"Suisse", L"Vaud"},
        {"unknown", L"\u672A\u77E5", L"Vaud", L"France", L"Rhone"},
        {"other", L"Suisse", L"\u5176\u4ED6", L"France", L"Rhone"},
        {"empty", L"", L"Vaud", L"France", L"Rhone"},
    };
    m_script->stats.audio.dwSendBitrate = 40;
    m_script->stats.audio.dwRecvBitrate = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the count of exactly one report true for each case.
        keelson::sim::ClearSyncReports();
        m_global.pIsp = utf8(L"Fibre");
        m_global.pCountry = utf8(c.country);
        m_global.pProvince = utf8(c.province);
        NewMain();
        Connect();
        // One tick gives one sample, so the maximum and the average equal the engine's values of
        // 40 and 60.
        Advance(2000);
        End();
        const auto reports = keelson::sim::SyncReports();
        ASSERT_EQ(reports.size(), 1u);
        const auto text = [&](const char* key) {
            BSTR bs = nullptr;
            // The pointer starts as null, so a missing key reads as empty text, and SysFreeString
            // accepts null.
            reports[0]->GetString(key, &bs);
            std::wstring t = bs != nullptr ? bs : L"";
            SysFreeString(bs);
            return t;
        };
        EXPECT_EQ(text("table"), L"dc02207");
        EXPECT_EQ(text("sCountry"), c.expectCountry);
        EXPECT_EQ(text("sProvince"), c.expectProvince);
        // In each case the city comes from the location service and the provider from the server's
        // data, whichever source the country has.
        EXPECT_EQ(text("sCity"), L"Lyon");
        EXPECT_EQ(text("sISP"), L"Fibre");
        DWORD dwSendMax = 0, dwRecvAvg = 0;
        reports[0]->GetDWord("dwAudioBitRateSendMax", &dwSendMax);
        reports[0]->GetDWord("audiorcvbitrate", &dwRecvAvg);
        EXPECT_EQ(dwSendMax, 40u);
        EXPECT_EQ(dwRecvAvg, 60u);
        // A value that was never measured is left out of the report and not sent as 0.
        EXPECT_EQ(reports[0]->HasField("dwVideoBitRateRecvAvg"), S_FALSE);  // nothing received
    }
}

TEST_F(CFLMainReportsTest, Dc02207NeedsMeasuredAudioOrVideoAndStartsAfreshEachTime) {
    // The script's statistics are still all zero here, so a tick does happen but adds nothing
    // worth reporting.
    Connect();
    Advance(2000);
    End();
    EXPECT_TRUE(keelson::sim::SyncReports().empty());  // the engine measured nothing

    VideoRecvStat big;
    big.dwWidth = 240;
    big.dwHeight = 320;
    big.dwRecvKbps = 300;
    // Frame rates are in tenths: 150 is sent as 15 and the other stream's 70 as 7.
    big.dwFrameRate = 150;
    big.dwFreezeCount = 2;
    VideoRecvStat small;
    small.dwWidth = 160;
    small.dwHeight = 120;
    small.dwRecvKbps = 100;
    small.dwFrameRate = 70;
    m_script->members = {{kSelf, kAudio}, {101, kVideo}, {102, kVideo}};
    m_script->stats.mainRecv = {{101, big}, {102, small}};
    NewMain();
    Connect();
    Advance(4000);
    End();
    auto reports = keelson::sim::SyncReports();
    ASSERT_EQ(reports.size(), 1u);
    const auto value = [&](const char* key) {
        // None of the expected values is 12345, so a key that was never written cannot pass for a
        // real number.
        DWORD v = 12345;
        reports[0]->GetDWord(key, &v);
        return v;
    };
    // The average adds the streams of a tick, 300 + 100 = 400, and is then taken over the two
    // ticks. The maximum is that of a single stream, which is why it is lower than the average.
    EXPECT_EQ(value("dwVideoBitRateRecvAvg"), 400u);
    EXPECT_EQ(value("dwVideoBitRateRecvMax"), 300u);
    EXPECT_EQ(value("dwAvgFpsBigVideoRcv"), 15u);
    EXPECT_EQ(value("dwAvgFpsSmallVideoRcv"), 7u);
    // Two freezes at each of the two ticks.
    EXPECT_EQ(value("dwBigVideoFreezeNum"), 4u);
    EXPECT_EQ(value("dwMaxRecvVideoCount"), 2u);
    EXPECT_EQ(value("dwMaxBigVideoCount"), 1u);
    EXPECT_EQ(value("dwMaxSmallVideoCount"), 1u);
    EXPECT_EQ(reports[0]->HasField("dwAudioBitRateSendMax"), S_FALSE);

    // The accumulators were reset: an end without a new tick sends nothing.
    keelson::sim::ClearSyncReports();
    // The same logic begins a second session without NewMain, so only its own reset can have
    // emptied the sums.
    Event(Evt_OnSessionStarted, Util::Data::NewData());
    End();
    EXPECT_TRUE(keelson::sim::SyncReports().empty());
}

TEST_F(CFLMainReportsTest, TheSpeedTestTakesTheNetworkQualityOverIPv4Only) {
    m_world.dwSessionType = 3;
    m_world.nEndReason = 1000;
    m_world.servers = {tagInterfaceServer{0x0A000002, 443}};
    m_script->stats.room.dwRtt = 30;
    Connect();
    // Read at the moment of entering. The exit time is expected four seconds later, as the clock
    // counts in whole seconds while Advance takes milliseconds.
    const DWORD dwEnter = static_cast<DWORD>(Util::Time::GetRegulatedTime());
    Advance(4000);
    End();
    const auto encodes = keelson::sim::PbEncodes();
    ASSERT_EQ(encodes.size(), 1u);
    EXPECT_EQ(encodes[0].typeName, "carvelo.im.groupvideo.speed.SpeedExtend");
    CJMComPtr<IJMData> spRequest;
    ASSERT_EQ(encodes[0].spData->GetData("msg_speed_test_req_extend", &spRequest), S_OK);
    const auto value = [&](IJMData* p, const char* key) {
        DWORD v = 12345;
        p->GetDWord(key, &v);
        return v;
    };
    EXPECT_EQ(value(spRequest, "uint32_test_type"), 2u);
    EXPECT_EQ(value(spRequest, "uint32_interface_ip"), 0x0A000002u);
    EXPECT_EQ(value(spRequest, "uint32_interface_port"), 443u);
    EXPECT_EQ(value(spRequest, "uint32_end_reason"), 1000u);
    EXPECT_EQ(value(spRequest, "uint32_enter_room_time"), dwEnter);
    EXPECT_EQ(value(spRequest, "uint32_exit_room_time"), dwEnter + 4);
    EXPECT_EQ(value(spRequest, "uint32_terminal_type"), 6u);
    CJMComPtr<IJMData> spQuality;
    ASSERT_EQ(spRequest->GetData("msg_audio_video_quality", &spQuality), S_OK);
    // Three histograms of eight shares each, under keys numbered 1 to 8. Each one adds up to 200,
    // so the total is 600; a share missing from the record would leave 12345 in the sum and break
    // it.
    DWORD dwShares = 0;
    for (const char* key : {"uint32_interface_delay", "uint32_audio_video_send_loss_pack_rate",
                            "uint32_audio_video_recv_loss_rate_rate"})
        for (int i = 1; i <= 8; ++i) dwShares += value(spQuality, (std::string(key) + std::to_string(i)).c_str());
    EXPECT_EQ(dwShares, 3u * 200);  // each histogram's shares add up to its scale
    ASSERT_EQ(m_speedTest->starts.size(), 1u);
    EXPECT_EQ(value(m_speedTest->starts[0], "dwGroupUin"), kGroup);
    WORD wType = 0;
    m_speedTest->starts[0]->GetWord("wSessionType", &wType);
    EXPECT_EQ(wType, 3);
    CJMComPtr<IJMBuffer> spBytes;
    // The encoded extension travels to the speed test inside this buffer, next to the plain keys.
    ASSERT_EQ(m_speedTest->starts[0]->GetBuffer("buffReverse", &spBytes), S_OK);
    EXPECT_GT(spBytes->GetSize(), 0u);

    // An IPv6 first server: no extension.
    keelson::sim::ClearPbEncodes();
    // Only the first server decides. The IPv4 address behind it is not used instead, so nothing is
    // encoded and the speed test gets no second start.
    m_world.servers = {tagInterfaceServer{0, 443, FALSE, TRUE, "2001:db8::1"}, tagInterfaceServer{0x0A000002, 443}};
    NewMain();
    Connect();
    End();
    EXPECT_TRUE(keelson::sim::PbEncodes().empty());
    EXPECT_EQ(m_speedTest->starts.size(), 1u);
}

TEST_F(CFLMainReportsTest, ATimeOutSoonAfterAConnectionLossIsReportedWithThatLoss) {
    // Collects the JSON texts of the close reports only, as other data reports are sent during the
    // same session.
    const auto closeReports = [] {
        std::vector<std::wstring> texts;
        for (const auto& r : keelson::sim::DataReports())
            if (r.reportId == 0x8006318) texts.push_back(r.text1);
        return texts;
    };
    const auto offlineOf = [](const std::wstring& text) {
        const std::size_t at = text.find(L"\"m_uOfflineTime\":");
        // 17 is the length of the quoted key with its colon. The value runs from there to the next
        // comma.
        return at == std::wstring::npos ? std::wstring() : text.substr(at + 17, text.find(L',', at) - at - 17);
    };
    // This end reason, like 1001 further down, counts as a time-out and leads to a close record.
    m_world.nEndReason = 99999;
    Connect();
    BreakConnection();
    const DWORD dwLoss = static_cast<DWORD>(Util::Time::GetRegulatedTime());
    // One second inside the 180-second window, so the record is sent at once with the time of the
    // loss and none is left waiting.
    Advance(179000);
    State(0);
    ASSERT_EQ(closeReports().size(), 1u);
    EXPECT_EQ(offlineOf(closeReports()[0]), std::to_wstring(dwLoss));
    EXPECT_EQ(m_main->PendingCloseRecords(), 0u);
    EXPECT_TRUE(HasLog(L"Calyx|CFLMain", L"dwCurrTime - m_dwOfflineTime < 180 Do Report"));

    // 181 s after the loss the record waits for the next loss.
    keelson::sim::ClearDataReports();
    NewMain();
    Connect();
    BreakConnection();
    Advance(181000);
    m_world.nEndReason = 1001;
    State(0);
    EXPECT_TRUE(closeReports().empty());
    EXPECT_EQ(m_main->PendingCloseRecords(), 1u);
    // Ten seconds keep the waiting record below its expiry age of 31 seconds, so the next loss can
    // still complete it, with the time of that new loss and not the first one's.
    Advance(10000);
    BreakConnection();
    const DWORD dwLoss2 = static_cast<DWORD>(Util::Time::GetRegulatedTime());
    ASSERT_EQ(closeReports().size(), 1u);
    EXPECT_EQ(offlineOf(closeReports()[0]), std::to_wstring(dwLoss2));
    EXPECT_EQ(m_main->PendingCloseRecords(), 0u);
}

TEST_F(CFLMainReportsTest, CloseRecordsExpireAfter31Seconds) {
    m_world.nEndReason = 99999;
    Connect();
    State(0);  // no loss yet: the record waits
    EXPECT_EQ(m_main->PendingCloseRecords(), 1u);
    Advance(30000);
    // State 0 is sent again without a new connection; each such end with a time-out reason adds a
    // record of its own.
    State(0);  // a second time-out: the first is 30 s old and stays
    EXPECT_EQ(m_main->PendingCloseRecords(), 2u);
    Advance(1000);
    BreakConnection();  // the first is 31 s old: dropped and sent as it stands, the second with the loss
    std::vector<std::wstring> texts;
    for (const auto& r : keelson::sim::DataReports())
        if (r.reportId == 0x8006318) texts.push_back(r.text1);
    ASSERT_EQ(texts.size(), 2u);
    // 4294967295 stands for "no loss known". The expired record keeps it, while the second one has
    // been given the time of the loss.
    EXPECT_NE(texts[0].find(L"\"m_uOfflineTime\":4294967295"), std::wstring::npos);
    EXPECT_EQ(texts[1].find(L"\"m_uOfflineTime\":4294967295"), std::wstring::npos);
    EXPECT_TRUE(HasLog(L"Calyx|CFLMain", L"ClearExpiredLog begin=2"));
    EXPECT_TRUE(HasLog(L"Calyx|CFLMain", L"ClearExpiredLog end=1"));
    // A restored connection forgets the loss; a new time-out waits again.
    Broadcast<IJMIMConnectionEventExt>(L"OnConnectionEstablished",
                                       [](IJMIMConnectionEventExt* p) { p->OnConnectionEstablished(); });
    State(0);
    // Exactly one: the two earlier records have left the list, and the loss from before the
    // connection was restored is not used for the new one.
    EXPECT_EQ(m_main->PendingCloseRecords(), 1u);
}

TEST_F(CFLMainReportsTest, TheReportFieldEventRunsTheRecordsTimers) {
    // The event needs its bag; a null one is refused with an error code.
    EXPECT_EQ(m_main->OnEvent(Evt_OnReportField, nullptr), E_INVALIDARG);
    Connect();
    CJMComPtr<IJMData> spField = Util::Data::NewData();
    // Field 1 with bMic and bStart starts the microphone's timer. No stop event follows, so the
    // time up to the end of the session is what the record counts. The speaker's timer was never
    // started and must stay at 0.
    spField->SetWord("wReportField", 1);
    spField->SetBool("bMic", TRUE);
    spField->SetBool("bStart", TRUE);
    Event(Evt_OnReportField, spField);
    Advance(7000);
    End();
    CJMComPtr<IJMData> spRecord = Record();
    ASSERT_TRUE(spRecord);
    DWORD dwMic = 0, dwSpk = 0;
    spRecord->GetDWord("dwMicOnDuration", &dwMic);
    spRecord->GetDWord("dwSpkOnDuration", &dwSpk);
    EXPECT_GT(dwMic, 0u);
    EXPECT_EQ(dwSpk, 0u);
}

TEST_F(CFLMainReportsTest, TheToolbarsTipsStaticShowsTheStatisticsTextEveryTwoSeconds) {
    CJMComPtr<com::CComObjectNoLock<CScriptedToolbar>> spToolbar;
    com::MakeObject(spToolbar);
    spToolbar->element = zk::sim::NewTypedElement(L"control", L"CFToolbar");
    CJMComPtr<IZKElement> spTips = zk::sim::NewTypedElement(L"static", L"TipsStatic", spToolbar->element);
    CJMComPtr<com::CComObjectNoLock<CScriptedToolbarLogic>> spToolbarLogic;
    com::MakeObject(spToolbarLogic);
    spToolbarLogic->toolbar = static_cast<IJMCFToolbar*>(spToolbar.p());
    // The logic reaches the text by several steps: it asks the session for the toolbar logic, that
    // one for the toolbar, and then looks below the toolbar's element for the static named
    // TipsStatic.
    m_world.logics[com::IidOf<IConfToolbarLogic>()] = spToolbarLogic->GetUnknown();
    m_script->stats.room.dwRtt = 41;
    m_script->members = {{kSelf, kAudio}, {101, kVideo | kShare1}};
    Connect();
    Advance(1999);
    EXPECT_EQ(zk::sim::StateOf(spTips).tooltip, L"");
    Advance(1);
    const std::wstring tips = zk::sim::StateOf(spTips).tooltip;
    // rfind with position 0 can only match at the beginning, so this checks the prefix.
    EXPECT_EQ(tips.rfind(L"Common: ver: ", 0), 0u);
    EXPECT_NE(tips.find(L"RTT:41\r\n"), std::wstring::npos);
    // Member 101 sends both a camera and a share and so has to appear in both receive sections.
    EXPECT_NE(tips.find(L"MainVideoRecv:\r\nRecvVideoQuality: available:false, 0:0, 1:0\r\n\r\nUin:101\r\n"),
              std::wstring::npos)
        << "the member with camera video is received";
    EXPECT_NE(tips.find(L"SubVideoRecv:\r\nUin:101\r\n"), std::wstring::npos) << "and its share";
    EXPECT_EQ(zk::sim::StateOf(spToolbar->element).tooltip, L"") << "only the static text carries it";
    m_script->stats.room.dwRtt = 42;
    // Ticks two and three. The text changes at each of them, but the log line is written only at
    // the third, which is why one line is expected below.
    Advance(4000);
    EXPECT_NE(zk::sim::StateOf(spTips).tooltip.find(L"RTT:42\r\n"), std::wstring::npos) << "each tick renews it";
    EXPECT_EQ(CountLogs(L"Calyx|CFLMain", L"OnTimer_StatisticsTip | Tips=Common: ver:"), 1u) << "every third tick";
    End();
    m_script->stats.room.dwRtt = 43;
    Advance(4000);
    // Two more tick intervals pass with a new value in the engine, and the text still shows the
    // old one.
    EXPECT_NE(zk::sim::StateOf(spTips).tooltip.find(L"RTT:42\r\n"), std::wstring::npos) << "the end stops it";
    zk::sim::ResetElements();
}

TEST_F(CFLMainReportsTest, SessionsShareTheTickCounters) {
    // One session alone logs its statistics tip on every third tick.
    Connect();
    Advance(6000);
    EXPECT_EQ(CountLogs(L"Calyx|CFLMain", L"OnTimer_StatisticsTip | Tips="), 1u);
    End();

    // Two sessions tick the same counter: six ticks in the same 6 s, two logs between them.
    tagMainTickCounters::Shared().Reset();
    // Removes the line logged by the first session, which would otherwise be counted with the two
    // expected below.
    ClearLogs();
    World other;
    other.dwUin = 30002;
    other.avLogic = EngineOf(m_script);
    ScriptedSession otherSession(&other);
    CJMComPtr<com::CComObjectNoLock<CCFLMain>> spOther;
    com::MakeObject(spOther);
    other.logic = static_cast<IConfMainLogic*>(spOther.p());
    spOther->SetOwner(otherSession.Owner());
    NewMain();
    Connect();
    // The second session goes straight to state 5, which is enough to start its ticks.
    spOther->OnEvent(Evt_OnSessionStateChanged, Bag({{"dwArg0", 0}, {"dwArg1", 5}}));
    Advance(6000);
    // Three ticks from each session make six on the one counter, and every third logs. Two
    // separate counters would also give two lines, so it is the value 6 below that shows the
    // counter is shared.
    EXPECT_EQ(CountLogs(L"Calyx|CFLMain", L"OnTimer_StatisticsTip | Tips="), 2u);
    EXPECT_EQ(tagMainTickCounters::Shared().dwStatisticsLog, 6u);
    tagMainTickCounters::Shared().Reset();
    EXPECT_EQ(tagMainTickCounters::Shared().dwStatisticsLog, 0u);
    // Ends the second session before its locals go. spOther is declared after otherSession and
    // other, so the logic is released before the owner and the world it works with.
    spOther->OnEvent(Evt_OnSessionStateChanged, Bag({{"dwArg0", 5}, {"dwArg1", 0}}));
    other.logic = nullptr;
}

TEST(MainReportTextsTest, TheStatisticsTipShowsHundredthsAndLinesInOrder) {
    tagStatisticsTipSample s;
    s.wCSVer = 302;
    // 1234 hundredths appear as 12.34%, a processor load of 5 as 0.05%, one packet lost of 400 as
    // 0.25%, and the fraction 0.0307 as 3.07%.
    s.room.dwSendKbps = 80;
    s.room.wSendLoss = 1234;
    s.room.wCpuLoad = 5;
    s.audio.dwTotalPackets = 400;
    s.audio.dwLostPackets = 1;
    s.recvQuality.cQualityValid = 1;
    s.recvQuality.dwQuality0 = 4;
    tagRecvVideoLine line{101, {}};
    line.stat.fLoss = 0.0307f;
    // The first quality value appears twice in the text, as AvgQua and again as number 0 of
    // VideoQuality.
    line.stat.dwQuality0 = 77;
    line.stat.dwQuality1 = 66;
    s.mainRecv = {line};
    const std::wstring tip = BuildStatisticsTip(s).GetString();
    EXPECT_EQ(tip.rfind(L"Common: ver: 302\r\nSend: 80kbps @ 0pkt @ 12.34% 0.00(u)\r\n", 0), 0u);
    EXPECT_NE(tip.find(L"CPU:0.05% RTT:0\r\nnet:0\r\nAudio:\r\n"), std::wstring::npos);
    EXPECT_NE(tip.find(L"Pkg: 400(total) 0.25% LossCnt: 0"), std::wstring::npos);
    EXPECT_NE(tip.find(L"RecvVideoQuality: available:true, 0:4, 1:0\r\n"), std::wstring::npos);
    EXPECT_NE(tip.find(L"\r\nUin:101\r\nBR: 0kbps(R) 0kbps(Dec) Loss: 3.07% Jitter: 0\r\n"), std::wstring::npos);
    EXPECT_NE(tip.find(L"AvgQua:77 Free:0\r\nVideoQuality: 0:77   1:66\r\n"), std::wstring::npos);
    // Nothing was set for the share being sent, yet its section is still printed with zeros. The
    // order of the sections therefore does not depend on what is active.
    EXPECT_NE(tip.find(L"SubVideoSend:\r\nCap: 0x0 @ 0fps"), std::wstring::npos);
    EXPECT_NE(tip.find(L"\r\nImageW[0], ImageH[0]\r\nSubVideoRecv:\r\n"), std::wstring::npos);
    s.recvQuality.cQualityValid = 0;
    EXPECT_NE(std::wstring(BuildStatisticsTip(s).GetString()).find(L"available:false"), std::wstring::npos);
}

}  // namespace
