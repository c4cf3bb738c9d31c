/*
 * Drives the conference speed test through simulated requests, rooms and packets, with time moved
 * by hand. Start asks for a task; the reply names the servers and how many packets to send how
 * often; each server then gets a room, its packets and their results in turn, and one report
 * closes the run. The fixture supplies the steps in that order: StartFor, ReplyTask, Tick, and
 * then an answer for each packet. The simulators are shared by the tests, so they are cleared
 * around each one. Running is a state of its own: it outlasts a finished test, and Start does
 * nothing until Stop or a failed run clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "calyx/CsJobSim.h"
#include "calyx/TestSpeedSim.h"
#include "hearth/DataUtil.h"
#include "keelson/GroupCodeSim.h"
#include "signalling/ConfAutoSpeedTest.h"

namespace {

using calyx::sim::CsRequest;

struct Server {
    DWORD dwIP;
    WORD wPort;
    BYTE cIdcId, cIsp;
};

// Builds the reply that starts a test. By default it asks for a 64-byte packet every 100 ms, and
// the declared length always matches the payload buffer, so the limits can be tried by changing
// single numbers.
CJMComPtr<IJMData> Task(const std::vector<Server>& servers, DWORD dwPackets, DWORD dwInterval = 100,
                        DWORD cbPayload = 64) {
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    CJMComPtr<IJMArray> spServers;
    // The list is created even if there are no servers, so that case is an empty list and not a
    // missing key.
    Util::Data::CreateJMArray(&spServers);
    for (const Server& s : servers) {
        CJMComPtr<IJMData> spServer = Util::Data::NewData();
        spServer->SetDWord("dwInterfaceIP", s.dwIP);
        spServer->SetWord("wInterfacePort", s.wPort);
        spServer->SetByte("cIdcId", s.cIdcId);
        spServer->SetByte("cIsp", s.cIsp);
        spServers->AddData(spServer);
    }
    spReply->SetArray("arrIPInfo", spServers);
    spReply->SetDWord("dwInterval", dwInterval);
    spReply->SetDWord("dwTimeOut", 3000);
    spReply->SetDWord("dwSendPkgNum", dwPackets);
    spReply->SetDWord("dwPkgLen", cbPayload);
    spReply->SetDWord("dwClientIp", 0x0A000001);
    std::vector<BYTE> payload(cbPayload, 0x5A);
    CJMComPtr<IJMBuffer> spPkg;
    Util::Data::CreateJMBuffer(&spPkg);
    spPkg->SetData(payload.data(), static_cast<DWORD>(payload.size()));
    spReply->SetBuffer("buffPkg", spPkg);
    return spReply;
}

class ConfAutoSpeedTestTest : public folio::testkit::HostFixture {
protected:
    // Cleared before and again after the test, so neither what an earlier test left behind nor
    // what this one leaves can change a count.
    ConfAutoSpeedTestTest() {
        calyx::sim::ClearCsRequests();
        calyx::sim::ResetTestSpeed();
        com::MakeObject(m_spTest);
    }
    ~ConfAutoSpeedTestTest() override {
        // The object goes first, so that whatever its release still does to the simulators is
        // cleared by the lines that follow.
        m_spTest = nullptr;
        calyx::sim::ClearCsRequests();
        calyx::sim::ResetTestSpeed();
        keelson::sim::ClearGroupCodes();
    }

    // Leaves buffReverse out of the bag when there are no bytes for it, so the default call has no
    // such key at all.
    HRESULT StartFor(DWORD dwUin, WORD wSessionType, std::vector<BYTE> reverse = {}) {
        CJMComPtr<IJMData> spData = Util::Data::NewData();
        spData->SetDWord("dwGroupUin", dwUin);
        spData->SetWord("wSessionType", wSessionType);
        if (!reverse.empty()) {
            CJMComPtr<IJMBuffer> spReverse;
            Util::Data::CreateJMBuffer(&spReverse);
            spReverse->SetData(reverse.data(), static_cast<DWORD>(reverse.size()));
            spData->SetBuffer("buffReverse", spReverse);
        }
        return m_spTest->Start(spData);
    }
    // Two jobs matter here: InfoCs0xd0_0xd1 fetches the task and InfoCs0xd2_0xd3 reports the
    // results. Their counts show whether a run began and whether it ended with a report.
    static std::vector<CsRequest> Requests(const char* job) {
        std::vector<CsRequest> found;
        for (const CsRequest& r : calyx::sim::CsRequests())
            if (r.job == job) found.push_back(r);
        return found;
    }
    // Delivers the task as the reply of the last request and lets it reach the test.
    void ReplyTask(IJMData* pTask, LONG nResult = -2) {
        // Answers the newest request, since a test may have stopped and started again. A result of
        // -2 is the one that lets the run go ahead; the tests also use -5 for a refusal.
        const auto requests = Requests("InfoCs0xd0_0xd1");
        ASSERT_FALSE(requests.empty());
        ASSERT_TRUE(calyx::sim::DeliverCsReply(requests.back().dwKey, nResult, pTask));
        // Runs what is waiting without moving the clock, so the first interval is still whole when
        // the test goes on.
        Advance(0);
    }
    // Sends the next packet: one interval passes.
    void Tick(DWORD dwInterval = 100) { Advance(dwInterval); }
    // Needs at least one packet sent, because back() on an empty list is undefined.
    static DWORD LastKey() { return calyx::sim::TestPackets().back().dwKey; }

    CJMComPtr<com::CComObjectNoLock<CConfAutoSpeedTest>> m_spTest;
};

// Starts from all ones, so a key that is missing does not read as 0, a value several checks
// expect. WordOf does the same for 16 bits.
DWORD DWordOf(IJMData* pData, LPCSTR key) {
    DWORD v = 0xFFFFFFFF;
    pData->GetDWord(key, &v);
    return v;
}
WORD WordOf(IJMData* pData, LPCSTR key) {
    WORD v = 0xFFFF;
    pData->GetWord(key, &v);
    return v;
}

// Session type 3 names the group by its code, 555 for 30001, with business type 10 and auth type
// 1. Session type 1 passes its number 40001 unchanged, with 1 and 2. Type 2 is refused and sends
// nothing.
TEST_F(ConfAutoSpeedTestTest, TheRequestNamesTheConferenceByItsRelation) {
    keelson::sim::SetGroupCode(30001, 555);
    EXPECT_EQ(m_spTest->Start(nullptr), E_INVALIDARG);
    EXPECT_EQ(StartFor(20002, 2), E_FAIL) << "a buddy conference is not tested";
    EXPECT_TRUE(Requests("InfoCs0xd0_0xd1").empty());

    ASSERT_EQ(StartFor(30001, 3, {1, 2, 3}), S_OK);
    auto requests = Requests("InfoCs0xd0_0xd1");
    ASSERT_EQ(requests.size(), 1u);
    IJMData* pBag = requests[0].spBag;
    EXPECT_EQ(WordOf(pBag, "wSupportTaskType"), 1);
    EXPECT_EQ(DWordOf(pBag, "dwGroupUin"), 555u) << "a group is named by its code";
    EXPECT_EQ(WordOf(pBag, "wBussType"), 10);
    EXPECT_EQ(WordOf(pBag, "wAuthType"), 1);
    EXPECT_EQ(DWordOf(pBag, "dwSdkAppid"), 0u);
    BYTE cClientType = 0;
    pBag->GetByte("cClientType", &cClientType);
    EXPECT_EQ(cClientType, 1);
    EXPECT_EQ(WordOf(pBag, "wReverseLen"), 3);
    CJMComPtr<IJMBuffer> spReverse;
    ASSERT_EQ(pBag->GetBuffer("buffReverse", &spReverse), S_OK);
    EXPECT_EQ(std::vector<BYTE>(spReverse->GetData(), spReverse->GetData() + spReverse->GetSize()),
              (std::vector<BYTE>{1, 2, 3}));

    // S_OK alone does not show that a run was started; the unchanged number of requests does show
    // that this call was ignored.
    EXPECT_EQ(StartFor(40001, 1), S_OK) << "running: nothing is done";
    EXPECT_EQ(Requests("InfoCs0xd0_0xd1").size(), 1u);
    // Clears the running state, without which the next Start would be ignored too.
    ASSERT_EQ(m_spTest->Stop(), S_OK);
    ASSERT_EQ(StartFor(40001, 1), S_OK);
    requests = Requests("InfoCs0xd0_0xd1");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(DWordOf(requests[1].spBag, "dwGroupUin"), 40001u);
    EXPECT_EQ(WordOf(requests[1].spBag, "wBussType"), 1);
    EXPECT_EQ(WordOf(requests[1].spBag, "wAuthType"), 2);
}

TEST_F(ConfAutoSpeedTestTest, OnlyAReplyWithDataStartsTheTest) {
    ASSERT_EQ(StartFor(40001, 1), S_OK);
    // Calls the handler directly. The null bag fails but does not end the run, so the next Start
    // is still ignored.
    EXPECT_EQ(m_spTest->OnTestIPSpeedReply(-2, 1, nullptr), E_FAIL) << "no bag: nothing changes";
    EXPECT_EQ(StartFor(40001, 1), S_OK);
    EXPECT_EQ(Requests("InfoCs0xd0_0xd1").size(), 1u) << "still running";

    // The task is complete, so it is the result of -5 alone that keeps a room from being opened.
    ReplyTask(Task({{0x0A000002, 8000, 1, 2}}, 3), -5);
    EXPECT_TRUE(calyx::sim::TestRooms().empty());
    ASSERT_EQ(StartFor(40001, 1), S_OK);
    EXPECT_EQ(Requests("InfoCs0xd0_0xd1").size(), 2u) << "a refused reply ends the test";
}

// The first server gets three good answers and two failures, the others only good ones. The
// figures for the first can thus be told apart from theirs in the report.
TEST_F(ConfAutoSpeedTestTest, EachServerInTurnCountsItsLossAndRoundTripsThenTheResultsAreReported) {
    ASSERT_EQ(StartFor(40001, 1), S_OK);
    ReplyTask(Task({{0x0A000002, 8000, 1, 2}, {0x0A000003, 8001, 3, 4}, {0x0A000004, 8002, 5, 6}}, 5));
    // The room for the first server is opened as soon as the reply arrives, one interval before
    // its first packet.
    ASSERT_EQ(calyx::sim::TestRooms().size(), 1u);
    EXPECT_EQ(calyx::sim::TestRooms()[0].dwIP, 0x0A000002u);
    EXPECT_EQ(calyx::sim::TestRooms()[0].wPort, 8000);
    EXPECT_TRUE(calyx::sim::TestPackets().empty()) << "the first packet goes with the first tick";

    // Five packets, 100 ms apart; the answers come back 10, 20, -, 40 and - ms after each.
    std::vector<DWORD> keys;
    for (int i = 0; i < 5; ++i) {
        Tick();
        keys.push_back(LastKey());
    }
    Tick();
    EXPECT_EQ(calyx::sim::TestPackets().size(), 5u) << "all sent: the answers are awaited";
    EXPECT_EQ(calyx::sim::TestPackets()[0].dwSize, 64u);
    EXPECT_EQ(calyx::sim::TestPackets()[0].dwTimeOutMs, 3000u);
    // RTTs measured from each send time: packets were sent at 100, 200, 300, 400, 500 ms
    // after the reply; it is now 600.
    ASSERT_TRUE(calyx::sim::AnswerTestPacket(keys[0], 0));  // 500 ms
    ASSERT_TRUE(calyx::sim::AnswerTestPacket(keys[1], 0));  // 400 ms
    // A packet with a negative result counts as answered but not as received, so it moves the
    // server towards its end and adds nothing to the round trips.
    ASSERT_TRUE(calyx::sim::AnswerTestPacket(keys[2], -1));
    Advance(1);
    ASSERT_TRUE(calyx::sim::AnswerTestPacket(keys[3], 0));  // 201 ms
    // Four of the five results are in. The next server must wait for the fifth, even though all
    // packets have long been sent.
    EXPECT_EQ(calyx::sim::TestRooms().size(), 1u);
    ASSERT_TRUE(calyx::sim::AnswerTestPacket(keys[4], -2));
    ASSERT_EQ(calyx::sim::TestRooms().size(), 2u) << "the next server's room";
    EXPECT_TRUE(calyx::sim::TestRooms()[0].bClosed);
    EXPECT_EQ(calyx::sim::TestRooms()[1].dwIP, 0x0A000003u);

    // A late result for the first server's packet is not the second server's.
    Tick();
    // The key belongs to a room that is already closed. If it were matched by its position or
    // merely by number, the second server would end with one result too many.
    ASSERT_TRUE(calyx::sim::RaiseStrayTestResult(keys[0], 0));
    // The second and third servers: every packet answered with success at once.
    for (int server = 0; server < 2; ++server) {
        for (int i = 0; i < 5; ++i) {
            // The tick before the stray result has already sent the first packet of the second
            // server, so that round must not tick again.
            if (server != 0 || i != 0) Tick();
            ASSERT_TRUE(calyx::sim::AnswerTestPacket(LastKey(), 0));
        }
    }
    EXPECT_EQ(calyx::sim::TestRooms().size(), 3u);

    const auto reports = Requests("InfoCs0xd2_0xd3");
    // A single report covers all three servers; it is sent once the last of them has its final
    // result.
    ASSERT_EQ(reports.size(), 1u);
    IJMData* pReport = reports[0].spBag;
    EXPECT_EQ(DWordOf(pReport, "dwGroupUin"), 40001u);
    EXPECT_EQ(DWordOf(pReport, "dwInterval"), 100u);
    CJMComPtr<IJMArray> spServers;
    ASSERT_EQ(pReport->GetArray("arrIPInfo", &spServers), S_OK);
    DWORD dwCount = 0;
    spServers->GetCount(&dwCount);
    ASSERT_EQ(dwCount, 3u);
    CJMComPtr<IJMData> spFirst, spSecond;
    spServers->GetData(0, &spFirst);
    spServers->GetData(1, &spSecond);
    EXPECT_EQ(DWordOf(spFirst, "dwInterfaceIP"), 0x0A000002u);
    EXPECT_EQ(WordOf(spFirst, "wInterfacePort"), 8000);
    EXPECT_EQ(DWordOf(spFirst, "dwClientIp"), 0x0A000001u);
    EXPECT_EQ(DWordOf(spFirst, "dwSendPkgNum"), 5u);
    EXPECT_EQ(DWordOf(spFirst, "dwRecvPkgNum"), 3u);
    // The mean is taken over the three packets received, not the five sent: 1101 / 3 = 367.
    EXPECT_EQ(DWordOf(spFirst, "dwDelay"), (500u + 400u + 201u) / 3) << "integer division";
    EXPECT_EQ(DWordOf(spFirst, "dwSpeed"), 0u);
    EXPECT_EQ(DWordOf(spSecond, "dwRecvPkgNum"), 5u) << "the stray result was not counted";

    // The results kept by the test object also hold the loss: 2 of 5 packets, a rate of 0.4.
    CJMComPtr<IJMArray> spResults = m_spTest->LastResults();
    ASSERT_TRUE(spResults);
    CJMComPtr<IJMData> spResult;
    spResults->GetData(0, &spResult);
    double dRate = -1;
    ASSERT_EQ(spResult->GetDouble("dLostPkgRate", &dRate), S_OK);
    EXPECT_DOUBLE_EQ(dRate, 0.4);
    EXPECT_EQ(DWordOf(spResult, "dwLostPkgNum"), 2u);
    EXPECT_EQ(DWordOf(spResult, "cIdcId"), 1u);

    // A finished test stays marked running until it is stopped.
    EXPECT_EQ(StartFor(40001, 1), S_OK);
    EXPECT_EQ(Requests("InfoCs0xd0_0xd1").size(), 1u);
    const std::size_t packets = calyx::sim::TestPackets().size();
    // Ten intervals of 100 ms: a timer still running would have had ample time to send.
    Tick(1000);
    EXPECT_EQ(calyx::sim::TestPackets().size(), packets) << "the timer is gone";
}

// The figures of a task come from the server and are held within limits: this one asks for 20
// servers, 500 packets each, 1 ms apart and 5000 bytes long. The second part covers tasks that
// leave nothing to do.
TEST_F(ConfAutoSpeedTestTest, TheTaskIsBoundedAndEmptyPartsEndAtOnce) {
    ASSERT_EQ(StartFor(40001, 1), S_OK);
    std::vector<Server> many;
    for (DWORD i = 0; i < 20; ++i) many.push_back({0x0A000010 + i, 8000, 0, 0});
    // Answers the packets by itself with result 0, so the whole run needs nothing but time to
    // pass.
    calyx::sim::SetTestSpeedServer([](const calyx::sim::TestRoom&, const calyx::sim::TestPacket&) {
        return std::pair<INT, DWORD>{0, 1};
    });
    ReplyTask(Task(many, 500, 1, 5000));
    // With the requested 1 ms there would be packets by now. One millisecond more makes it 20, and
    // the first one goes out.
    Advance(19);
    EXPECT_TRUE(calyx::sim::TestPackets().empty()) << "at least 20 ms between packets";
    Advance(1);
    ASSERT_EQ(calyx::sim::TestPackets().size(), 1u);
    EXPECT_EQ(calyx::sim::TestPackets()[0].dwSize, 1400u) << "the payload is cut";
    // Room for 16 servers with 101 intervals of 20 ms each, 32320 ms: one interval more than the
    // 100 packets of a server need.
    Advance(16 * 101 * 20);
    EXPECT_EQ(calyx::sim::TestRooms().size(), 16u) << "at most 16 servers";
    EXPECT_EQ(calyx::sim::TestPackets().size(), 16u * 100u) << "at most 100 packets a server";
    const auto reports = Requests("InfoCs0xd2_0xd3");
    ASSERT_EQ(reports.size(), 1u);
    CJMComPtr<IJMArray> spServers;
    reports[0].spBag->GetArray("arrIPInfo", &spServers);
    CJMComPtr<IJMData> spFirst;
    spServers->GetData(0, &spFirst);
    EXPECT_EQ(DWordOf(spFirst, "dwSendPkgNum"), 100u) << "the count really sent";

    // A task whose servers get no packets, and one without servers.
    struct Row {
        const char* name;
        std::vector<Server> servers;
        std::size_t rooms;
        std::size_t reports;
    } rows[] = {
        {"no packets", {{0x0A000002, 8000, 0, 0}}, 0, 1},
        {"no servers", {}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A finished run still counts as running, so without this the Start below would be ignored
        // and no request would be there to answer.
        m_spTest->Stop();
        // The rows compare whole counts, so what the runs before them left in the simulators has
        // to go first.
        calyx::sim::ClearCsRequests();
        calyx::sim::ResetTestSpeed();
        ASSERT_EQ(StartFor(40001, 1), S_OK);
        ReplyTask(Task(row.servers, 0));
        Advance(1000);
        EXPECT_EQ(calyx::sim::TestRooms().size(), row.rooms);
        EXPECT_TRUE(calyx::sim::TestPackets().empty());
        EXPECT_EQ(Requests("InfoCs0xd2_0xd3").size(), row.reports);
    }
}

// A refused room ends the run at once: no packet, no report, and the running state is cleared
// without a call to Stop, so the next Start sends a new request.
TEST_F(ConfAutoSpeedTestTest, ARoomThatCannotBeMadeEndsTheTestWithoutAReport) {
    calyx::sim::SetTestRoomRefused(true);
    ASSERT_EQ(StartFor(40001, 1), S_OK);
    ReplyTask(Task({{0x0A000002, 8000, 0, 0}}, 3));
    Advance(1000);
    EXPECT_TRUE(calyx::sim::TestPackets().empty());
    EXPECT_TRUE(Requests("InfoCs0xd2_0xd3").empty());
    calyx::sim::SetTestRoomRefused(false);
    ASSERT_EQ(StartFor(40001, 1), S_OK);
    EXPECT_EQ(Requests("InfoCs0xd0_0xd1").size(), 2u) << "no longer running";
}

// One of five packets is out when Stop comes. The interval is the default 100 ms, so each of the
// two later ticks would have sent another one.
TEST_F(ConfAutoSpeedTestTest, StopWindsTheTestDownAtTheNextTick) {
    ASSERT_EQ(StartFor(40001, 1), S_OK);
    ReplyTask(Task({{0x0A000002, 8000, 0, 0}}, 5));
    Tick();
    ASSERT_EQ(calyx::sim::TestPackets().size(), 1u);
    ASSERT_EQ(m_spTest->Stop(), S_OK);
    Tick();
    Tick();
    EXPECT_EQ(calyx::sim::TestPackets().size(), 1u);
}

}  // namespace
