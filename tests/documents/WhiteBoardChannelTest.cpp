// The whiteboard channel over a fake engine on the manual clock: the command and heartbeat
// bytes, the replies, the pushes, the heartbeats and their time-out, the member check, and
// pushes and heartbeats from an engine thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "WhiteBoardFakes.h"
#include "documents/whiteboard/WhiteBoardEmbedChnProtocol.h"
#include "documents/whiteboard/WhiteBoardPackets.h"
#include "keelson/sim.h"
#include "testkit/HostFixture.h"
#include "win/WinTypes.h"

namespace {

using namespace folio::test;
using Bytes = std::vector<BYTE>;

// Two tests pin the wire bytes alone; the others run the real channel against a fake engine,
// reading what it sent from m_rec and calling the callback and sinks stored there to act as the
// engine. Pushes and heartbeats wait for the loop, so the helpers call the sink, run the loop and
// leave the results in the sink recorder. Advance moves the clock, which puts a test on either
// side of the 5 s heartbeat period and the 30 s time-out. Command bytes run 1 start, 2 stop, 3
// show, 4 hide, 5 state request.
constexpr DWORD kSelf = 20001;
constexpr ULONGLONG kPeer = 20002;
constexpr DWORD kPeerId = 7;  // the peer's sender id in the whiteboard room

// Builds the 13-byte command body by hand, so the tests don't check the packer against itself: the
// account in 8 bytes, high byte first, then the command, then four zeros. Account 20001 is 0x4E21,
// so its bytes end in 4E 21.
Bytes Body(ULONGLONG u64Uin, BYTE cCmd) {
    Bytes out;
    for (int i = 7; i >= 0; --i) out.push_back(static_cast<BYTE>(u64Uin >> (8 * i)));
    out.push_back(cCmd);
    out.insert(out.end(), {0, 0, 0, 0});
    return out;
}

// Builds the 36-byte heartbeat independently of the packer: tick (4), a group of four bytes with
// the marker third (4), account (8), four 32-bit values (16) and the same tick again (4), with the
// numbers high byte first.
Bytes BeatBytes(DWORD dwTick, ULONGLONG u64Uin, BYTE cMarker) {
    Bytes out;
    auto put32 = [&out](DWORD v) {
        for (int i = 3; i >= 0; --i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
    };
    put32(dwTick);
    out.insert(out.end(), {9, 0, cMarker, 0});
    for (int i = 7; i >= 0; --i) out.push_back(static_cast<BYTE>(u64Uin >> (8 * i)));
    for (DWORD v : {1u, 1u, 1u, 4u}) put32(v);
    put32(dwTick);
    return out;
}

// Turns each callback into one line of text, so a test can compare order, arguments and count in a
// single vector. A remote show from 20002 reads "show 1 20002 1"; an own hide reads "show 0 20001
// 0".
class CSinkRecorder : public com::CComObjectRootEx, public IWhiteBoardEmbedChnProtocolSink {
public:
    FOLIO_COM_MAP(CSinkRecorder, IWhiteBoardEmbedChnProtocolSink)
    std::vector<std::string> events;
    HRESULT STDMETHODCALLTYPE OnWhiteBoardStart(DWORD bRemote, ULONGLONG u64Uin) override {
        events.push_back("start " + std::to_string(bRemote) + " " + std::to_string(u64Uin));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnWhiteBoardStop(DWORD bRemote, ULONGLONG u64Uin) override {
        events.push_back("stop " + std::to_string(bRemote) + " " + std::to_string(u64Uin));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnWhiteBoardShow(DWORD bRemote, ULONGLONG u64Uin, BOOL bShow) override {
        events.push_back("show " + std::to_string(bRemote) + " " + std::to_string(u64Uin) + " " +
                         std::to_string(bShow));
        return S_OK;
    }
};

// Gives each test a channel that is already attached and advised, so m_rec holds one push sink and
// the room sink before the test body starts. The peer is the one member and the one known sender.
class WhiteBoardChannelTest : public folio::testkit::HostFixture {
protected:
    WhiteBoardChannelTest() {
        keelson::sim::SetSelfUin(kSelf);
        m_rec.members = {kPeer};
        m_rec.senders = {kPeerId};
        m_engine = NewFakeEngine(&m_rec);
        com::MakeObject(m_channel);
        com::MakeObject(m_sink);
        m_channel->Attach(m_engine.p());
        m_channel->Advise(m_sink.p());
    }
    ~WhiteBoardChannelTest() override {
        // The channel goes first, while the engine and the record it unregisters from still exist.
        // The references the record holds to the callback and sinks are then dropped before the
        // core shuts down.
        m_channel = nullptr;
        m_rec.spCallback = nullptr;
        m_rec.spRoomSink = nullptr;
        m_rec.pushSinks.clear();
        Core().Shutdown();
    }

    // Answers through the callback of the last command sent, so some command must go out first.
    // The fake keeps that callback, so one command can be answered several times. The defaults
    // describe a good reply: result 0, type 14, context 1.
    void Reply(const Bytes& body, LONG eResult = 0, WORD wType = 14, DWORD dwContext = 1) {
        ASSERT_TRUE(m_rec.spCallback) << "no command was sent";
        m_rec.spCallback->OnEmbedChnReply(eResult, wType, body.data(), static_cast<DWORD>(body.size()), dwContext);
        RunUntilIdle();
    }
    // Returns what the sink said at once, then runs the loop so the events are there when the
    // caller looks. The body passes as data plus size, so an empty vector arrives with length 0.
    HRESULT Push(const Bytes& body, WORD wType = 14) {
        EXPECT_EQ(m_rec.pushSinks.size(), 1u);
        const HRESULT hr =
            m_rec.pushSinks.empty()
                ? E_FAIL
                : m_rec.pushSinks[0]->OnEmbedChnS2CPush(wType, body.data(), static_cast<DWORD>(body.size()), 0, 0);
        RunUntilIdle();
        return hr;
    }
    HRESULT Beat(BYTE cMarker = 102, DWORD dwSender = kPeerId) {
        // A local reference keeps the sink alive through the call. With no room sink advised the
        // helper gives E_NOINTERFACE, which a test can tell from the E_FAIL the channel gives for
        // an unknown sender.
        CJMComPtr<IAppWBoardRoomLogicSink> spSink = m_rec.spRoomSink;
        if (!spSink) return E_NOINTERFACE;
        const Bytes bytes = BeatBytes(GetTickCount(), kPeer, cMarker);
        const HRESULT hr = spSink->OnRecvData(dwSender, 0, 0, 0, bytes.data(), static_cast<DWORD>(bytes.size()));
        RunUntilIdle();
        return hr;
    }
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> out;
        // Swapping empties the recorder, so the next call sees just the events fired since this
        // one.
        out.swap(m_sink->events);
        return out;
    }

    // Declared first and so destroyed last: the engine fakes hold a raw pointer to it.
    EngineRecord m_rec;
    CJMComPtr<IConfAVGLogic> m_engine;
    CJMComPtr<com::CComObjectNoLock<CWhiteBoardEmbedChnProtocol>> m_channel;
    CJMComPtr<com::CComObjectNoLock<CSinkRecorder>> m_sink;
};

// Written out as literal bytes, so a change in field order, width or byte order shows up here even
// if packer and reader change together. The tick 0x01020304 has four different bytes for the same
// reason.
TEST(WhiteBoardPacketsTest, FixedVectors) {
    CJMComPtr<IJMBuffer> spCmd;
    ASSERT_TRUE(WhiteBoardWire::PackCmd(20001, WhiteBoardWire::kCmdStart, &spCmd));
    EXPECT_EQ(Bytes(spCmd->GetData(), spCmd->GetData() + spCmd->GetSize()),
              (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4E, 0x21, 0x01, 0x00, 0x00, 0x00, 0x00}));

    CJMComPtr<IJMBuffer> spBeat;
    ASSERT_TRUE(WhiteBoardWire::PackHeartBeat(0x01020304, 20001, 102, &spBeat));
    EXPECT_EQ(Bytes(spBeat->GetData(), spBeat->GetData() + spBeat->GetSize()),
              (Bytes{0x01, 0x02, 0x03, 0x04, 9, 0, 102, 0, 0, 0, 0, 0, 0, 0, 0x4E, 0x21, 0, 0, 0, 1, 0, 0, 0, 1,
                     0, 0, 0, 1, 0, 0, 0, 4, 0x01, 0x02, 0x03, 0x04}));
}

// Each reader is tried at its exact size and one byte below: 13 and 12 for a command, 36 and 35
// for a heartbeat. A null body is refused even when the length given is right.
TEST(WhiteBoardPacketsTest, ReadersRefuseShortOrMissingBodies) {
    const Bytes cmd = Body(0x0102030405060708ull, 3);
    WhiteBoardWire::tagWhiteBoardCmd out;
    ASSERT_TRUE(WhiteBoardWire::ReadCmd(cmd.data(), static_cast<DWORD>(cmd.size()), &out));
    EXPECT_EQ(out.u64Uin, 0x0102030405060708ull);
    EXPECT_EQ(out.cCmd, 3);
    EXPECT_FALSE(WhiteBoardWire::ReadCmd(cmd.data(), 12, &out));
    EXPECT_FALSE(WhiteBoardWire::ReadCmd(nullptr, 13, &out));

    const Bytes beat = BeatBytes(77, kPeer, 102);
    WhiteBoardWire::tagWhiteBoardHeartBeat hb;
    ASSERT_TRUE(WhiteBoardWire::ReadHeartBeat(beat.data(), 36, &hb));
    EXPECT_EQ(hb.Marker(), 102);
    EXPECT_EQ(hb.u64Uin, kPeer);
    EXPECT_EQ(hb.dwTickAgain, 77u);
    EXPECT_FALSE(WhiteBoardWire::ReadHeartBeat(beat.data(), 35, &hb));
}

TEST_F(WhiteBoardChannelTest, CommandsGoOutAsThirteenBytesOfTypeFourteen) {
    m_channel->Start(kSelf, 0);
    m_channel->Interrupt(kSelf, 0);
    m_channel->Show(kSelf, 0, TRUE);
    m_channel->Show(kSelf, 0, FALSE);
    m_channel->RequestState(kSelf, 1);
    ASSERT_EQ(m_rec.sent.size(), 5u);
    const BYTE expected[] = {1, 2, 3, 4, 5};
    // The loop stops at four because the fifth command carries a different account: high half 1
    // and low half 20001 make 4294987297.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m_rec.sent[i].wType, 14);
        EXPECT_EQ(m_rec.sent[i].body, Body(kSelf, expected[i])) << i;
    }
    // The second argument is the account's high half.
    EXPECT_EQ(m_rec.sent[4].body, Body((1ull << 32) | kSelf, 5));
    EXPECT_TRUE(HasLog(L"WhiteBoard", L"WhiteBoardEmbedChnProtocol 隐藏"));
}

TEST_F(WhiteBoardChannelTest, WithoutARoomSenderNothingIsSent) {
    EngineRecord bare;
    bare.bHasRoomSender = false;
    CJMComPtr<IConfAVGLogic> spEngine = NewFakeEngine(&bare);
    m_channel->Attach(spEngine.p());
    m_channel->Start(kSelf, 0);
    EXPECT_TRUE(bare.sent.empty());
    EXPECT_TRUE(m_rec.sent.empty());
    // The first engine lost the push dispatcher to the second.
    EXPECT_TRUE(m_rec.pushSinks.empty());
    EXPECT_EQ(bare.pushSinks.size(), 1u);
    // bare is a local, while the channel lives until the fixture's destructor, so the channel is
    // moved off this engine before the record its fakes point to goes away.
    m_channel->Attach(nullptr);
    bare.pushSinks.clear();
}

struct ReplyCase {
    const char* name;
    std::vector<Bytes> replies;   // each a successful reply, in order
    std::vector<std::string> events;
    size_t beatsAfter10s;         // heartbeats sent in the 10 s after the last reply
};

class WhiteBoardReplyTest : public WhiteBoardChannelTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(WhiteBoardReplyTest, RepliesFireOwnEventsAndDriveTheHeartBeat) {
    // Sent just to give the fake a callback to answer through. It starts no heartbeat itself, as
    // the StateRequest row with its 0 beats shows.
    m_channel->RequestState(kSelf, 0);
    for (const Bytes& body : GetParam().replies) Reply(body);
    EXPECT_EQ(TakeEvents(), GetParam().events);
    // Drops beats sent so far, so the count covers just the next 10 s: one at 5 s and one at 10 s
    // make the 2 in the table.
    m_rec.roomSends.clear();
    Advance(10000);
    EXPECT_EQ(m_rec.roomSends.size(), GetParam().beatsAfter10s);
}

// A hide reply still drives the heartbeat: its event carries a 0, yet two beats follow as for
// start and show. Codes 5 and 9 and a 12-byte body give neither event nor beat.
INSTANTIATE_TEST_SUITE_P(
    Table, WhiteBoardReplyTest,
    ::testing::Values(
        ReplyCase{"Start", {Body(kSelf, 1)}, {"start 0 20001"}, 2},
        ReplyCase{"Show", {Body(kSelf, 3)}, {"show 0 20001 1"}, 2},
        ReplyCase{"Hide", {Body(kSelf, 4)}, {"show 0 20001 0"}, 2},
        ReplyCase{"StateRequest", {Body(kSelf, 5)}, {}, 0},
        ReplyCase{"Unknown", {Body(kSelf, 9)}, {}, 0},
        // A confirmed interrupt ends the own heartbeat.
        ReplyCase{"StartThenInterrupt", {Body(kSelf, 1), Body(kSelf, 2)}, {"start 0 20001", "stop 0 20001"}, 0},
        ReplyCase{"ShortBody", {Bytes(12, 0)}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WhiteBoardChannelTest, RepliesWithoutDataOrWithAFailureAreIgnored) {
    m_channel->Start(kSelf, 0);
    const Bytes body = Body(kSelf, 1);
    Reply(body, 5);
    EXPECT_TRUE(HasLog(L"WhiteBoard", L"WhiteBoardEmbedChnProtocol 错误回包"));
    Reply(body, 0, 14, 0);  // no fifth value
    Reply(body, 0, 15);     // another type
    // Calls the callback directly because Reply passes the body's own size; here a valid pointer
    // comes with length 0.
    m_rec.spCallback->OnEmbedChnReply(0, 14, body.data(), 0, 1);
    RunUntilIdle();
    EXPECT_TRUE(TakeEvents().empty());
    // Ten seconds is two heartbeat periods, so a start accepted by mistake would have left two
    // beats.
    Advance(10000);
    EXPECT_TRUE(m_rec.roomSends.empty());
}

TEST_F(WhiteBoardChannelTest, TheHeartBeatCarriesTheTickAndTheOwnAccount) {
    m_channel->Start(kSelf, 0);
    Reply(Body(kSelf, 1));
    Advance(5000);
    // One beat after 5 s means the first comes a full period after the reply, not together with
    // it.
    ASSERT_EQ(m_rec.roomSends.size(), 1u);
    // The clock has not moved since the beat went out, so the tick read here is the one it
    // carries, at both ends.
    EXPECT_EQ(m_rec.roomSends[0], BeatBytes(GetTickCount(), kSelf, 102));
    EXPECT_TRUE(HasLog(L"WhiteBoard", L"WhiteBoardEmbedChnProtocol::SendHeartBeat"));
}

TEST_F(WhiteBoardChannelTest, PushesFireRemoteEventsAndTheTimeOutStopsTheSharer) {
    // An empty push is answered with 1, whether or not its pointer is null, and a push of another
    // type with 0; none of them fires an event.
    EXPECT_EQ(Push(Bytes{}), 1);
    EXPECT_EQ(m_rec.pushSinks[0]->OnEmbedChnS2CPush(14, nullptr, 0, 0, 0), 1);
    EXPECT_EQ(Push(Body(kPeer, 1), 15), 0);
    EXPECT_TRUE(TakeEvents().empty());

    Push(Body(kPeer, 1));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"start 1 20002"}));
    EXPECT_EQ(m_channel->LastRemoteSharer(), kPeer);
    // One millisecond short of the 30 s limit nothing may happen; the next millisecond must bring
    // the stop.
    Advance(29999);
    EXPECT_TRUE(TakeEvents().empty());
    Advance(1);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"stop 1 20002"}));
    EXPECT_TRUE(HasLog(L"WhiteBoard", L"WhiteBoardEmbedChnProtocol 心跳超时"));
    Advance(60000);
    EXPECT_TRUE(TakeEvents().empty());  // one-shot
}

TEST_F(WhiteBoardChannelTest, HeartBeatsKeepTheWatchAliveOnlyWithTheMarker) {
    Push(Body(kPeer, 3));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"show 1 20002 1"}));
    // Ten beats 5 s apart cover 50 s, well past the 30 s limit, so the silence afterwards proves
    // that each beat restarts the watch.
    for (int i = 0; i < 10; ++i) {
        Advance(5000);
        EXPECT_EQ(Beat(), S_OK);
    }
    EXPECT_TRUE(TakeEvents().empty());
    // Wrong markers and unknown senders do not restart it.
    Advance(10000);
    EXPECT_EQ(Beat(101), S_OK);
    EXPECT_EQ(Beat(0), S_OK);
    EXPECT_EQ(Beat(102, 99), E_FAIL);
    EXPECT_EQ(Beat(102, 0), E_FAIL);
    // 10 s and 20 s make 30 s since the last good beat. Had one of the four bad beats restarted
    // the watch, the stop would come 10 s later and this check would fail.
    Advance(20000);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"stop 1 20002"}));
}

// A marked beat starts the watch even with no push before it. When it runs out there is no remote
// sharer to name, so it leaves a log line and no stop event.
TEST_F(WhiteBoardChannelTest, BeforeAnyPushTheTimeOutOnlyLogs) {
    EXPECT_EQ(Beat(), S_OK);
    Advance(30000);
    EXPECT_TRUE(HasLog(L"WhiteBoard", L"WhiteBoardEmbedChnProtocol 心跳超时"));
    EXPECT_TRUE(TakeEvents().empty());
}

// The state push replaces the remembered sharer silently, so the later time-out names 20003
// although 20002 sent the start. 20003 joins the members first, so the member check can't be what
// decides the result.
TEST_F(WhiteBoardChannelTest, AStatePushNamesTheSharerAndFiresNothing) {
    Push(Body(kPeer, 1));
    m_rec.members.insert(20003);
    Push(Body(20003, 5));
    EXPECT_EQ(m_channel->LastRemoteSharer(), 20003u);
    Advance(30000);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"start 1 20002", "stop 1 20003"}));
}

// 30009 is not in the member set, so its start, show and hide are dropped without touching the
// last sharer or starting the watch. Its stop still gets through.
TEST_F(WhiteBoardChannelTest, OnlyRoomMembersMayOpenAWhiteBoardButAnyStopPasses) {
    Push(Body(30009, 1));
    Push(Body(30009, 3));
    Push(Body(30009, 4));
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(m_channel->LastRemoteSharer(), 0u);
    EXPECT_TRUE(HasLog(L"WhiteBoard", L"non-member"));
    Advance(30000);
    EXPECT_TRUE(TakeEvents().empty());  // no watch was started

    Push(Body(30009, 2));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"stop 1 30009"}));
    Push(Bytes(12, 0));
    EXPECT_TRUE(TakeEvents().empty());
}

// Removing one sink takes the channel's room sink away although m_sink is still advised, so beats
// find no receiver while pushes go on reaching m_sink. The single event in other shows that a
// second Advise of the same sink adds nothing.
TEST_F(WhiteBoardChannelTest, UnadviseStopsHeartBeatsWhileOtherSinksRemain) {
    CJMComPtr<com::CComObjectNoLock<CSinkRecorder>> other;
    com::MakeObject(other);
    m_channel->Advise(other.p());
    m_channel->Advise(other.p());  // held once
    m_channel->Advise(nullptr);
    Push(Body(kPeer, 1));
    EXPECT_EQ(other->events.size(), 1u);
    m_channel->Unadvise(other.p());
    EXPECT_FALSE(m_rec.spRoomSink);
    EXPECT_EQ(Beat(), E_NOINTERFACE);
    Push(Body(kPeer, 2));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"start 1 20002", "stop 1 20002"}));
    EXPECT_EQ(other->events.size(), 1u);
}

TEST_F(WhiteBoardChannelTest, PushesAndBeatsFromAnEngineThreadArriveOnTheLoop) {
    // Both sinks are copied out before the thread starts, so the engine thread never reads the
    // record's containers itself.
    CJMComPtr<IConfEmbedDispatchSink> spPush = m_rec.pushSinks[0];
    CJMComPtr<IAppWBoardRoomLogicSink> spRoom = m_rec.spRoomSink;
    std::thread engine([&] {
        const Bytes body = Body(kPeer, 1);
        const Bytes beat = BeatBytes(1, kPeer, 102);
        for (int i = 0; i < 50; ++i) {
            spPush->OnEmbedChnS2CPush(14, body.data(), static_cast<DWORD>(body.size()), 0, 0);
            spRoom->OnRecvData(kPeerId, 0, 0, 0, beat.data(), static_cast<DWORD>(beat.size()));
        }
    });
    engine.join();
    EXPECT_TRUE(m_sink->events.empty());  // nothing before the loop runs
    RunUntilIdle();
    // Fifty events and fifty log lines mean that nothing queued was lost or merged, even for
    // identical pushes.
    EXPECT_EQ(m_sink->events.size(), 50u);
    EXPECT_EQ(CountLogs(L"WhiteBoard", L"WhiteBoardEmbedChnProtocol::RecvHeartBeat"), 50u);
}

// The push is queued but the loop has not run when the channel is released, so the queued work
// must notice that its owner is gone. spPush keeps the sink object itself alive, which makes the
// late call at the end possible.
TEST_F(WhiteBoardChannelTest, TeardownWithAPushQueuedRunsNothing) {
    CJMComPtr<IConfEmbedDispatchSink> spPush = m_rec.pushSinks[0];
    const Bytes body = Body(kPeer, 1);
    std::thread engine([&] { spPush->OnEmbedChnS2CPush(14, body.data(), static_cast<DWORD>(body.size()), 0, 0); });
    engine.join();
    m_channel = nullptr;
    EXPECT_TRUE(m_rec.pushSinks.empty());  // unregistered at teardown
    RunUntilIdle();
    Advance(60000);
    EXPECT_TRUE(m_sink->events.empty());
    // A late callback reaches no owner.
    EXPECT_EQ(spPush->OnEmbedChnS2CPush(14, body.data(), static_cast<DWORD>(body.size()), 0, 0), E_UNEXPECTED);
}

}  // namespace
