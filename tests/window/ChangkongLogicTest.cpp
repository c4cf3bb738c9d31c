// The meeting-control logic: its commands byte for byte, the pushes on the own microphone,
// the replies, the administrator notice and the volume control's events.
#include <thread>

#include "ChangkongFixture.h"
#include "window/meeting/ChangkongPackets.h"
#include "window/meeting/ChangkongTexts.h"

namespace folio::test::changkong {
namespace {

using Bytes = std::vector<BYTE>;

// Adds nothing to the fixture; it names the suite of the plain tests, while the parameterised ones
// need a class of their own.
class ChangkongLogicTest : public ChangkongFixture {};

// The flag in the packet is the reverse of the argument: FALSE, microphone not allowed, is sent as
// 1 and TRUE as 0. Four zero bytes follow. Command 17 puts the member's uin in front as eight
// bytes, highest first.
TEST_F(ChangkongLogicTest, CommandsGoOutByteForByte) {
    StartLogic();
    EXPECT_EQ(m_logic->NotifyServerDiscussOwnerChangeRoomMicState(FALSE), S_OK);
    EXPECT_EQ(m_logic->NotifyServerDiscussOwnerChangeRoomMicState(TRUE), S_OK);
    EXPECT_EQ(m_logic->NotifyServerDiscussOwnerChangeSomeoneMic(0x12345678, FALSE), S_OK);
    EXPECT_EQ(m_logic->NotifyServerDiscussOwnerChangeSomeoneMic(0x12345678, TRUE), S_OK);
    EXPECT_EQ(SentOf(16), (std::vector<Bytes>{{1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}));
    EXPECT_EQ(SentOf(17), (std::vector<Bytes>{{0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78, 1, 0, 0, 0, 0},
                                              {0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78, 0, 0, 0, 0, 0}}));
}

// The second TRUE equals the state last sent and is dropped. The stop forgets that state, so the
// same FALSE goes out again afterwards: three packets from four calls.
TEST_F(ChangkongLogicTest, OwnStateIsSentOnceUntilTheNextStop) {
    StartLogic();
    m_logic->NotifyServerLocalMicStateChange(TRUE);
    m_logic->NotifyServerLocalMicStateChange(TRUE);
    m_logic->NotifyServerLocalMicStateChange(FALSE);
    m_logic->StopChangkong();
    m_logic->NotifyServerLocalMicStateChange(FALSE);
    EXPECT_EQ(SentOf(19), (std::vector<Bytes>{{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}));
}

// A state counts as sent only if it really went out. If the failed attempt were remembered, the
// second FALSE would pass for a repetition and the server would not learn of it.
TEST_F(ChangkongLogicTest, StateThatCouldNotBeSentGoesOutOnceThereIsARoomSession) {
    w.hasRoom = false;
    StartLogic();
    EXPECT_EQ(m_logic->NotifyServerDiscussOwnerChangeRoomMicState(FALSE), S_FALSE);
    m_logic->NotifyServerLocalMicStateChange(FALSE);
    EXPECT_TRUE(w.sent.empty());
    w.hasRoom = true;
    m_logic->NotifyServerLocalMicStateChange(FALSE);
    EXPECT_EQ(SentOf(19), (std::vector<Bytes>{{1, 0, 0, 0, 0}}));
}

// One push on a member whose microphone records (or not), with a usable device (or not).
struct PushCase {
    const char* name;
    WORD wCmd;
    Bytes packet;
    // Becomes device state 0 when true and 2 when false.
    bool bUsable;
    bool bRecording;
    // Whether the own user holds the administrator state. The mode push with a refuser is tested
    // both ways: with it the refusal tip appears, without it there is none.
    bool bAdmin;
    bool bRecordingAfter;
    // Expected own-state packets of command 19; empty means the push must not report anything to
    // the server.
    std::vector<Bytes> sent19;
    std::vector<LONG> bans;
    std::vector<std::wstring> bubbles;
    std::vector<std::string> events;  // besides "admin"
    // The world starts with mode 0, so 0 is also what a dropped push leaves behind.
    BYTE roomModeAfter;
    // Expected in both places a refusal is shown, the sidebar's auto tip and the main control's
    // error tip.
    std::vector<std::wstring> refuseTips;
    // Found by googletest through the argument type, so a failure names the case instead of
    // dumping the bytes of the structure.
    friend void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }
};

class ChangkongPushTest : public ChangkongFixture, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ChangkongPushTest, PushChangesTheOwnSide) {
    const PushCase& c = GetParam();
    StartLogic();
    m_logic->SetChangkongAdminState(c.bAdmin ? TRUE : FALSE);
    SetMicDevState(c.bUsable ? 0 : 2);
    // Set directly and not through the logic, so no own-state packet precedes the push and
    // `sent19` holds just what the push caused.
    w.recording = c.bRecording;
    // Setting the administrator state raises an event of its own; clearing here leaves only those
    // of the push.
    m_events->events.clear();
    Push(c.wCmd, c.packet);
    EXPECT_EQ(w.recording, c.bRecordingAfter);
    EXPECT_EQ(SentOf(19), c.sent19);
    EXPECT_EQ(w.bans, c.bans);
    EXPECT_EQ(BubbleTexts(), c.bubbles);
    EXPECT_EQ(m_events->events, c.events);
    EXPECT_EQ(w.roomMode, c.roomModeAfter);
    std::vector<std::wstring> autoTips;
    for (const auto& [text, ms] : w.autoTips) {
        EXPECT_EQ(ms, 5000u);
        autoTips.push_back(text);
    }
    EXPECT_EQ(autoTips, c.refuseTips);
    EXPECT_EQ(w.errorTips, c.refuseTips);
}

// The own state as command 19 carries it: a first byte of 1 says the microphone is off, 0 that it
// is on.
const Bytes kOff{1, 0, 0, 0, 0};
const Bytes kOn{0, 0, 0, 0, 0};

// Rows differ by sender, right and device. A ban and a bubble appear when another member acts, not
// when the own user does. A room-wide quiet by oneself keeps the microphone, but switching off
// one's own single microphone stops it, and flag 3 counts as off like 1. ShortListDropped
// announces two refusers, 16 bytes, but only 12 bytes follow the count, so the whole push is
// ignored and the mode stays 0. ThreeRefusers names the first refuser and gives the full number:
// "Ann and 3 refused".
INSTANTIATE_TEST_SUITE_P(
    Pushes, ChangkongPushTest,
    ::testing::Values(
        PushCase{"QuietByMember", 16, ModePush(kMember, 1), true, true, false, false, {kOff}, {1}, {L"Ann closed"},
                 {"room 0"}, 1, {}},
        PushCase{"QuietBySelfKeepsTheMicrophone", 16, ModePush(kSelf, 1), true, true, false, true, {}, {}, {},
                 {"room 0"}, 1, {}},
        PushCase{"QuietByStranger", 16, ModePush(kStranger, 1), true, true, false, true, {}, {}, {}, {}, 0, {}},
        PushCase{"FreeByMemberLeavesAMicrophoneTheUserHadOff", 16, ModePush(kMember, 0), true, false, false, false,
                 {}, {0}, {L"Ann opened"}, {"room 1"}, 0, {}},
        PushCase{"FreeBySelfOpens", 16, ModePush(kSelf, 0), true, false, false, true, {kOn}, {}, {}, {"room 1"}, 0,
                 {}},
        PushCase{"FreeByMemberUnusableDevice", 16, ModePush(kMember, 0), false, false, false, false, {}, {0},
                 {L"Ann failed"}, {"room 1"}, 0, {}},
        PushCase{"ModeTwoCountsAsQuiet", 16, ModePush(kMember, 2, {kMember}), true, true, true, false, {kOff}, {1},
                 {L"Ann closed"}, {"room 0"}, 2, {}},
        PushCase{"OneRefuser", 16, ModePush(kSelf, 1, {kMember}), true, true, true, true, {}, {}, {}, {"room 0"}, 1,
                 {L"Ann refused"}},
        PushCase{"ThreeRefusers", 16, ModePush(kSelf, 1, {kMember, 7, 8}), true, true, true, true, {}, {}, {},
                 {"room 0"}, 1, {L"Ann and 3 refused"}},
        PushCase{"RefusersWithoutTheRight", 16, ModePush(kSelf, 1, {kMember}), true, true, false, true, {}, {}, {},
                 {"room 0"}, 1, {}},
        PushCase{"ShortListDropped", 16, Cat({U64(kMember), {1, 0, 2}, U64(kMember), {0, 0, 0, 0}}), true, true,
                 true, true, {}, {}, {}, {}, 0, {}},
        PushCase{"OneMicOffByMember", 17, MicPush(kMember, 1), true, true, false, false, {kOff}, {1},
                 {L"Ann closed"}, {"mic 20002 0"}, 0, {}},
        PushCase{"OneMicOffBySelf", 17, MicPush(kSelf, 3), true, true, false, false, {kOff}, {}, {},
                 {"mic 10001 0"}, 0, {}},
        PushCase{"OneMicOnUnusable", 17, MicPush(kMember, 0), false, false, false, false, {}, {0}, {L"Ann failed"},
                 {}, 0, {}},
        PushCase{"OneMicByStranger", 17, MicPush(kStranger, 1), true, true, false, true, {}, {}, {}, {}, 0, {}},
        PushCase{"RefusalWithoutTheRight", 18, Cat({U64(kMember), {0, 0, 0, 0}}), true, true, false, true, {}, {},
                 {}, {"refuse 20002"}, 0, {L"Ann refused"}},
        PushCase{"OtherCodeIgnored", 19, ModePush(kMember, 1), true, true, false, true, {}, {}, {}, {}, 0, {}}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

TEST_F(ChangkongLogicTest, RemoteFreeRestartsOnlyWhatRemoteQuietStopped) {
    StartLogic();
    // Opened through the logic, so it knows the user wanted the microphone on. That is what lets
    // the later free push start it again, and it accounts for the first kOn below.
    m_logic->SetSelfMicOff(0);
    ASSERT_TRUE(w.recording);
    Push(16, ModePush(kMember, 1));
    EXPECT_FALSE(w.recording);
    Push(16, ModePush(kMember, 0));
    EXPECT_TRUE(w.recording);
    EXPECT_EQ(SentOf(19), (std::vector<Bytes>{kOn, kOff, kOn}));
    EXPECT_EQ(w.bans, (std::vector<LONG>{1, 0}));
}

// The user's own choice outlasts remote changes. After SetSelfMicOff(1) has sent kOff, the quiet
// push has no new state to report and neither free push opens the microphone, so one packet is
// all. The bans still follow each push: 1, 0, 0.
TEST_F(ChangkongLogicTest, RemoteFreeLeavesAMicrophoneTheUserSwitchedOff) {
    StartLogic();
    m_logic->SetSelfMicOff(1);
    Push(16, ModePush(kMember, 1));
    Push(17, MicPush(kMember, 0));
    Push(16, ModePush(kMember, 0));
    EXPECT_FALSE(w.recording);
    EXPECT_EQ(SentOf(19), (std::vector<Bytes>{kOff}));
    EXPECT_EQ(w.bans, (std::vector<LONG>{1, 0, 0}));
}

TEST_F(ChangkongLogicTest, PushFromTheEngineThreadRunsOnTheLoop) {
    StartLogic();
    w.recording = true;
    const Bytes packet = ModePush(kMember, 1);
    std::thread engine([&] { w.pushSink->OnEmbedChnS2CPush(16, packet.data(), static_cast<DWORD>(packet.size()), 0, 0); });
    // Joined before the check, so the push has certainly been delivered and `recording` is not
    // read while another thread might be at work.
    engine.join();
    EXPECT_TRUE(w.recording);  // nothing yet: it waits for the UI loop
    RunUntilIdle();
    EXPECT_FALSE(w.recording);
    // An empty packet is turned down at once with S_FALSE instead of being queued.
    EXPECT_EQ(w.pushSink->OnEmbedChnS2CPush(16, nullptr, 0, 0, 0), S_FALSE);
}

TEST_F(ChangkongLogicTest, PushPostedBeforeTheLogicGoesIsDropped) {
    StartLogic();
    w.recording = true;
    const Bytes packet = ModePush(kMember, 1);
    // Keeps the sink alive on its own: the stop empties `w.pushSink`, and the logic is released
    // right after it. The last line needs the sink to answer E_UNEXPECTED when its logic is gone.
    CJMComPtr<IConfEmbedDispatchSink> spSink = w.pushSink;
    spSink->OnEmbedChnS2CPush(16, packet.data(), static_cast<DWORD>(packet.size()), 0, 0);
    m_logic->StopChangkong();
    m_logic = nullptr;  // destroyed with the task queued
    RunUntilIdle();
    EXPECT_TRUE(w.recording);
    EXPECT_EQ(spSink->OnEmbedChnS2CPush(16, packet.data(), static_cast<DWORD>(packet.size()), 0, 0), E_UNEXPECTED);
}

// Of four replies one may become an event. Result 0 is a success, command 17 is not the room
// command, and a context of 0 is ignored, which leaves the last one. The event carries error 115
// and command 16, not the engine's result 5.
TEST_F(ChangkongLogicTest, FailedRoomReplyReachesTheSinksOnTheLoop) {
    StartLogic();
    m_logic->NotifyServerDiscussOwnerChangeRoomMicState(FALSE);
    ASSERT_TRUE(w.replyTo);
    const BYTE data[] = {1};
    std::thread engine([&] {
        w.replyTo->OnEmbedChnReply(0, 16, data, 1, 7);
        w.replyTo->OnEmbedChnReply(5, 17, data, 1, 7);
        w.replyTo->OnEmbedChnReply(5, 16, data, 1, 0);  // no context: not even logged
        w.replyTo->OnEmbedChnReply(5, 16, data, 1, 7);
    });
    engine.join();
    // Cleared after the replies were given but before the loop runs. An event raised directly on
    // the engine thread would be wiped here, and the comparison would then fail.
    m_events->events.clear();
    RunUntilIdle();
    EXPECT_EQ(m_events->events, (std::vector<std::string>{"error 0 115 16"}));
}

// A request under way or answered with 0 blocks further ones, though the call still returns S_OK.
// The failure reply 1 opens the way again, and so does a request refused on the spot. That makes
// three recorded requests: the first, the refused one and the last.
TEST_F(ChangkongLogicTest, AdministratorNoticeOnceAndAgainAfterAFailure) {
    StartLogic();
    EXPECT_EQ(m_logic->SendServerIAmGroupAdmin(), S_OK);
    EXPECT_EQ(m_logic->SendServerIAmGroupAdmin(), S_OK);
    EXPECT_EQ(w.adminRequests, (std::vector<ULONGLONG>{kSelf}));
    w.adminReplyTo->OnModifyGAdmin(0, 0);
    RunUntilIdle();
    m_logic->SendServerIAmGroupAdmin();
    EXPECT_EQ(w.adminRequests.size(), 1u);
    w.adminReplyTo->OnModifyGAdmin(1, 0);
    RunUntilIdle();
    w.acceptAdmin = false;
    EXPECT_EQ(m_logic->SendServerIAmGroupAdmin(), E_FAIL);
    w.acceptAdmin = true;
    EXPECT_EQ(m_logic->SendServerIAmGroupAdmin(), S_OK);
    EXPECT_EQ(w.adminRequests.size(), 3u);
}

TEST_F(ChangkongLogicTest, RoomStateOnAnUnusableDeviceClosesWithoutTouchingIt) {
    StartLogic();
    SetMicDevState(2);
    w.recording = true;
    m_events->events.clear();
    EXPECT_EQ(m_logic->RefreshRoomMicState(), S_OK);
    // No StopRecord in the list although `recording` was true: with an unusable device the logic
    // reports the microphone as off and leaves the device alone.
    EXPECT_TRUE(w.deviceCalls == std::vector<std::string>{"Level 1"});
    EXPECT_EQ(SentOf(19), (std::vector<Bytes>{kOff}));
    EXPECT_EQ(m_events->events, (std::vector<std::string>{"room 0"}));
    BYTE cMode = 9;
    // Taken away only now, because the refresh above needed the room session to send its packet.
    w.hasRoom = false;
    EXPECT_EQ(m_logic->GetRoomMicState(&cMode), E_FAIL);
    EXPECT_EQ(m_logic->GetRoomMicState(nullptr), E_FAIL);
}

TEST_F(ChangkongLogicTest, OwnChangeShowsNoTipAndFollowsTheVolumeControl) {
    StartLogic();
    m_logic->SetSelfMicOff(0);
    EXPECT_TRUE(w.recording);
    EXPECT_TRUE(w.bMic);
    EXPECT_TRUE(BubbleTexts().empty());
    const auto calls = zk::sim::ControlCallsOf(m_volume);
    EXPECT_EQ(calls.back(), "SetDevState 1 0");
    // Compared in full, so the order counts: recording starts first, then the noise check level is
    // set.
    EXPECT_EQ(w.deviceCalls, (std::vector<std::string>{"StartRecord", "Level 1"}));
    Advance(200);
    // The energy is polled on a timer, so a value set between two steps of the clock shows up at
    // the volume control after the second step.
    w.energy = 77;
    Advance(200);
    EXPECT_EQ(zk::sim::ControlCallsOf(m_volume).back(), "SetMicEnergy 77");
}

TEST_F(ChangkongLogicTest, VolumeControlEventsSendTheUsersState) {
    StartLogic();
    // Imitates the volume control: the event carries a data bag whose `wMicState` holds the state.
    auto fire = [&](DWORD dwEvent, WORD wState) {
        CJMComPtr<IJMData> spBag;
        Util::Data::CreateJMData(&spBag);
        spBag->SetWord("wMicState", wState);
        zk::sim::FireEvent(m_volume, dwEvent, spBag);
    };
    // These three must send nothing: state 3 on the event that otherwise counts, and two
    // neighbouring event numbers. Below, the same event sends kOff for state 2 and kOn for state
    // 0.
    fire(0x10005, 3);
    fire(0x10004, 1);
    fire(0x10006, 0);
    EXPECT_TRUE(w.sent.empty());
    fire(0x10005, 2);
    fire(0x10005, 0);
    EXPECT_EQ(SentOf(19), (std::vector<Bytes>{kOff, kOn}));
    m_logic->StopChangkong();
    fire(0x10005, 1);
    EXPECT_EQ(SentOf(19).size(), 2u);  // unbound at the stop
}

TEST_F(ChangkongLogicTest, StartWithoutEngineOrToolbar) {
    // Uses NewLogic and a local pointer because the results of the start itself are checked here,
    // which StartLogic does not return.
    auto spLogic = NewLogic();
    m_session->hasEngine = false;
    EXPECT_EQ(spLogic->StartChangkong(), S_FALSE);
    EXPECT_EQ(spLogic->StopChangkong(), S_FALSE);
    m_session->hasEngine = true;
    // A missing toolbar does not stop the start: the engine sinks are registered all the same.
    // What is absent is the periodic refresh, so ten seconds pass without an event.
    w.hasToolbar = false;
    EXPECT_EQ(spLogic->StartChangkong(), S_OK);
    EXPECT_TRUE(w.pushSink && w.noisySink);
    m_events->events.clear();
    Advance(10000);
    EXPECT_TRUE(m_events->events.empty());  // no refresh timer
}

TEST_F(ChangkongLogicTest, SinksMayUnadviseThemselvesDuringAnEvent) {
    StartLogic();
    CJMComPtr<com::CComObjectNoLock<CEventRecorder>> spSecond;
    com::MakeObject(spSecond);
    m_logic->AdviseChangkongEvent(spSecond.p());
    // Advising the same sink twice has no further effect, as the second recorder gets each event
    // once.
    m_logic->AdviseChangkongEvent(spSecond.p());
    EXPECT_EQ(m_logic->AdviseChangkongEvent(nullptr), E_INVALIDARG);
    // The first recorder leaves while the logic is still notifying. The second must get that same
    // event nevertheless, and only the second gets "admin 0".
    m_events->onEvent = [&] { m_logic->UnadviseChangkongEvent(m_events.p()); };
    m_logic->SetChangkongAdminState(TRUE);
    m_logic->SetChangkongAdminState(FALSE);
    EXPECT_EQ(m_events->events, (std::vector<std::string>{"admin 1"}));
    EXPECT_EQ(spSecond->events, (std::vector<std::string>{"admin 1", "admin 0"}));
}

}  // namespace
}  // namespace folio::test::changkong
