// The engine's scripted audio and video rights behind the host's audio/video logic object, the
// scenario steps "room mutes all" and "expect audio calls", and a member's whiteboard
// heartbeats on the whiteboard room.
#include <gtest/gtest.h>

#include "testkit/StepKit.h"

#include <string>
#include <thread>
#include <vector>

#include "ConfAVGLogicObject.h"
#include "HostFixture.h"
#include "RoomServer.h"
#include "ScenarioSteps.h"
#include "calyx/AVGWBoardRoomLogic.h"
#include "calyx/ConfAVGLogic.h"
#include "com/ComObject.h"

namespace {

using Strings = std::vector<std::string>;

// Drives the scripted audio/video engine through its interfaces and through scenario steps, and
// collects its callbacks as short texts to compare. The fixture registers the logic object with a
// script that both share: a test sets results and failures in the script and later reads the
// recorded calls from it. Answers don't come during a call, so a test first lets the loop run or
// advances the clock. Tests that need a room's side attach the room servers to the same script.
// The three callback objects only record what they hear.
class CEnumAnswer : public com::CComObjectRootEx, public IAVGEnumDeviceCallback {
public:
    FOLIO_COM_MAP(CEnumAnswer, IAVGEnumDeviceCallback)
    HRESULT STDMETHODCALLTYPE OnEnumDevice(BOOL bCapture, INT nIndex, LPCWSTR, LPCWSTR, BOOL bDefault) override {
        // The index is counted apart for microphones and speakers, so the kind goes in front: a
        // capture device 0 that is the default becomes "mic 0 default".
        devices.push_back(std::string(bCapture ? "mic " : "speaker ") + std::to_string(nIndex) + (bDefault ? " default" : ""));
        return S_OK;
    }
    // Counted instead of flagged, so that a second end of the same enumeration would show.
    HRESULT STDMETHODCALLTYPE OnEnumDeviceEnd(DWORD) override {
        ++ends;
        return S_OK;
    }
    Strings devices;
    int ends = 0;
};

// The share room's answers as the state logic's sink hears them.
class CRightSink : public com::CComObjectRootEx, public IAVGShareRoomSink {
public:
    FOLIO_COM_MAP(CRightSink, IAVGShareRoomSink)
    HRESULT STDMETHODCALLTYPE OnRoomChangeMyState(BYTE cChangeType, LONG nResultType) override {
        // The change type is a BYTE; to_string writes it as a number, so type 3 with result 3
        // reads "main 3 3".
        heard.push_back("main " + std::to_string(cChangeType) + " " + std::to_string(nResultType));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnRoomGetShareRight(LONG nResult) override {
        heard.push_back("share " + std::to_string(nResult));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnRoomReleaseShareRight(LONG nResult) override {
        heard.push_back("release " + std::to_string(nResult));
        return S_OK;
    }
    // All three answers go into one list, so their order among each other can be checked too.
    Strings heard;
};

// What the whiteboard room's receiver hears, and on which thread.
class CRoomReceiver : public com::CComObjectRootEx, public IAppWBoardRoomLogicSink {
public:
    FOLIO_COM_MAP(CRoomReceiver, IAppWBoardRoomLogicSink)
    HRESULT STDMETHODCALLTYPE OnRecvData(DWORD dwSenderId, DWORD, DWORD, DWORD, const BYTE* pData, DWORD dwSize) override {
        // The three lists grow together, and entry i of each belongs to the same packet. The bytes
        // are copied so that they can be examined after the call has ended.
        senders.push_back(dwSenderId);
        packets.emplace_back(pData, pData + dwSize);
        onThisThread.push_back(std::this_thread::get_id() == std::thread::id(mainThread));
        return S_OK;
    }
    // Taken when the object is built, so the receiver has to be made on the test's own thread for
    // the comparison to mean anything.
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<DWORD> senders;
    std::vector<std::vector<BYTE>> packets;
    std::vector<bool> onThisThread;
};

class EngineAudioStepsTest : public folio::testkit::HostFixture {
protected:
    // The registration has to come first, since it is what lets the core create the logic object.
    // The creation's result is not looked at here; m_spLogic stays null on failure and Audio()
    // checks for that.
    EngineAudioStepsTest() {
        host::RegisterConfAVGLogic(Core(), m_script);
        CoreInterface()->CreateObject(com::IidOf<IConfAVGLogic>(), com::IidOf<IConfAVGLogic>(), m_spLogic.ppv());
    }
    // The servers are detached first, while the logic object still exists, and the object is let
    // go before the core shuts down. Tests that attached no servers leave m_spServers null.
    ~EngineAudioStepsTest() override {
        if (m_spServers) m_spServers->Detach();
        m_spLogic = nullptr;
        Core().Shutdown();
    }
    // Asks the session anew each time and returns null if a stage fails, so a test can change the
    // script and see the effect on the next call.
    CJMComPtr<IAVGAudioLogic> Audio() {
        CJMComPtr<IAVGSession> spSession;
        CJMComPtr<IAVGAudioLogic> spAudio;
        if (m_spLogic && SUCCEEDED(m_spLogic->GetAVGSession(&spSession)) && spSession)
            spSession->GetAudioLogic(&spAudio, TRUE);
        return spAudio;
    }
    host::StepResult Run(const std::string& json) {
        host::StepContext ctx{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(m_kinds, json, ctx);
    }

    std::shared_ptr<host::ConfAVGLogicScript> m_script = std::make_shared<host::ConfAVGLogicScript>();
    CJMComPtr<IConfAVGLogic> m_spLogic;
    std::shared_ptr<host::CRoomServer> m_spServers;
    const host::CStepKinds m_kinds;
};

TEST_F(EngineAudioStepsTest, TheEnumerationAnswersOnTheNextTurnAndStartsEndAsScriptedLater) {
    CJMComPtr<IAVGAudioLogic> spAudio = Audio();
    ASSERT_TRUE(spAudio);
    // Set before the enumeration, which reads it: two microphones are then reported and, with
    // nothing set for them, one speaker.
    m_script->room->audio.nRecCount = 2;
    CJMComPtr<com::CComObjectNoLock<CEnumAnswer>> spAnswer;
    com::MakeObject(spAnswer);
    ASSERT_EQ(spAudio->EnumDevice(spAnswer, 0), S_OK);
    EXPECT_EQ(spAnswer->ends, 0) << "not during the call";
    RunUntilIdle();
    EXPECT_EQ(spAnswer->devices, (Strings{"mic 0 default", "mic 1", "speaker 0 default"}));
    EXPECT_EQ(spAnswer->ends, 1);
    DWORD dwCount = 0;
    spAudio->GetRecDeviceCount(&dwCount);
    EXPECT_EQ(dwCount, 2u);

    std::vector<std::pair<BOOL, BOOL>> finished;
    // The callback refers to a local vector, while the script that keeps it belongs to the
    // fixture. No start may therefore finish after this test's body has ended.
    m_script->room->audio.onStartFinished = [&finished](BOOL bPlayback, BOOL bOk) { finished.emplace_back(bPlayback, bOk); };
    m_script->room->audio.bDecOk = false;
    spAudio->StartEnc();
    spAudio->StartDec();
    // Stops one millisecond short of the scripted delay, so the next Advance(1) shows that the
    // starts finish at exactly that time.
    Advance(m_script->room->audio.dwStartDelayMs - 1);
    EXPECT_TRUE(finished.empty());
    Advance(1);
    // The first value of a pair tells playback from capture. Encoding was started first and
    // succeeded, giving {FALSE, TRUE}; decoding was scripted to fail, giving {TRUE, FALSE}.
    EXPECT_EQ(finished, (std::vector<std::pair<BOOL, BOOL>>{{FALSE, TRUE}, {TRUE, FALSE}}));
    EXPECT_TRUE(spAudio->IsEncStarted());
    EXPECT_FALSE(spAudio->IsDecStarted());
    spAudio->StopEnc();
    EXPECT_FALSE(spAudio->IsEncStarted());
    // The list holds what was asked and not how it ended: StartDec is there although it failed.
    // Queries such as GetRecDeviceCount and IsEncStarted leave no entry.
    EXPECT_EQ(m_script->room->audio.calls, (Strings{"EnumDevice", "StartEnc", "StartDec", "StopEnc"}));

    // From here the session gives out no audio logic, so a new request yields null even though
    // spAudio is still held.
    m_script->room->audio.failAudio = true;
    EXPECT_FALSE(Audio());
}

TEST_F(EngineAudioStepsTest, TheRightsAreRecordedAndTheShareRoomAnswersThroughTheAdvisedSink) {
    EXPECT_EQ(host::AnswerShareRight(*m_script, 2), E_FAIL) << "no sink advised";
    EXPECT_EQ(m_spLogic->RequestSubVideo(3), S_OK);
    EXPECT_EQ(m_spLogic->ReleaseSubVideo(3), S_OK);
    // S_FALSE counts as success but differs from S_OK, so the next line shows that the scripted
    // value is passed through unchanged.
    m_script->hrChangeMainState = S_FALSE;
    EXPECT_EQ(m_spLogic->ChangeMainState(3), S_FALSE);
    EXPECT_EQ(m_spLogic->AdviseSink(nullptr), E_POINTER);
    // The change of state is recorded even though it did not return S_OK. The refused AdviseSink
    // leaves no entry, as it asks for no right.
    EXPECT_EQ(m_script->rightCalls, (Strings{"RequestSubVideo 3", "ReleaseSubVideo 3", "ChangeMainState 3"}));
}

TEST_F(EngineAudioStepsTest, TheRoomsMuteAndTheAudioCallsAreSteps) {
    EXPECT_FALSE(Run(R"({"kind": "room mutes all", "on": true})").passed) << "no room servers";
    // The servers get the same script as the logic object. That is why a step on the room's side
    // can be seen through spRoom below.
    m_spServers = host::CRoomServer::Attach(m_script, {}, &Timeline());
    EXPECT_NE(folio::testkit::StepError(m_kinds, R"({"kind": "room mutes all"})").find("on"), std::string::npos);
    EXPECT_NE(folio::testkit::StepError(m_kinds, R"({"kind": "expect audio calls", "calls": [1]})").find("texts"),
              std::string::npos);

    CJMComPtr<IAVGSession> spSession;
    CJMComPtr<IAVGRoomLogic> spRoom;
    m_spLogic->GetAVGSession(&spSession);
    spSession->GetRoomLogic(&spRoom, TRUE);
    ASSERT_TRUE(spRoom);
    EXPECT_TRUE(Run(R"({"kind": "room mutes all", "on": true})").passed);
    EXPECT_TRUE(spRoom->GetMicOff());
    EXPECT_TRUE(Run(R"({"kind": "room mutes all", "on": false})").passed);
    EXPECT_FALSE(spRoom->GetMicOff());

    Audio()->StartDec();
    Audio()->SetSpkVolume(100);
    // Two calls were made and one is listed, so the step fails. It takes the recorded calls all
    // the same, which is why the empty list passes next and the last step sees StopDec alone.
    EXPECT_FALSE(Run(R"({"kind": "expect audio calls", "calls": ["StartDec"]})").passed) << "every call counts";
    EXPECT_TRUE(Run(R"({"kind": "expect audio calls", "calls": []})").passed) << "the calls were taken";
    Audio()->StopDec();
    const host::StepResult r = Run(R"({"kind": "expect audio calls", "calls": ["StopDec"]})");
    EXPECT_TRUE(r.passed) << r.message;
}

TEST_F(EngineAudioStepsTest, TheRoomServersAnswerTheRightsWithTheScriptedResults) {
    m_spServers = host::CRoomServer::Attach(m_script, {}, &Timeline());
    CJMComPtr<com::CComObjectNoLock<CRightSink>> spSink;
    com::MakeObject(spSink);
    // The sink has to be advised before the answers arrive, since they are delivered through it.
    m_spLogic->AdviseSink(spSink);
    m_spLogic->ChangeMainState(3);
    m_spLogic->RequestSubVideo(1);
    EXPECT_TRUE(spSink->heard.empty()) << "the answers come after the servers' delay";
    Advance(80);
    EXPECT_EQ(spSink->heard, (Strings{"main 3 3", "share 2"}));

    EXPECT_NE(folio::testkit::StepError(m_kinds, R"({"kind": "room right results"})").find("at least one"),
              std::string::npos);
    // The two results belong to different requests: 6 answers the change to state 1 and 3 answers
    // the release, as the texts below show.
    EXPECT_TRUE(Run(R"({"kind": "room right results", "mainGiveBack": 6, "shareRelease": 3})").passed);
    spSink->heard.clear();
    m_spLogic->ChangeMainState(1);
    m_spLogic->ReleaseSubVideo(1);
    // The third request is refused at once by the engine and never reaches the servers, so two
    // answers arrive and not three.
    m_script->hrChangeMainState = E_FAIL;
    m_spLogic->ChangeMainState(3);
    Advance(80);
    EXPECT_EQ(spSink->heard, (Strings{"main 1 6", "release 3"})) << "a change the engine refused is not asked";

    m_spLogic->UnadviseSink(spSink);
    m_spLogic->RequestSubVideo(1);
    Advance(80);
    // The size is still 2 from the answers before; the request made after UnadviseSink adds
    // nothing.
    EXPECT_EQ(spSink->heard.size(), 2u) << "no sink, nobody hears";
}

TEST_F(EngineAudioStepsTest, AMembersWhiteboardBeatsEveryFiveSecondsOnAnEngineThread) {
    m_spServers = host::CRoomServer::Attach(m_script, {}, &Timeline());
    std::string why;
    // With no receiver in the script the data can't be delivered, and the call says so through its
    // result and the reason.
    EXPECT_FALSE(m_spServers->MemberRoomData(20002, {1, 2, 3}, why));
    EXPECT_EQ(why, "no whiteboard room receiver");
    CJMComPtr<com::CComObjectNoLock<CRoomReceiver>> spReceiver;
    com::MakeObject(spReceiver);
    m_script->wboardSink = spReceiver.p();

    const host::StepResult r = Run(R"({"kind": "member whiteboard", "uin": 20002, "command": 1, "heartbeats": 2})");
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(spReceiver->packets.empty()) << "the first beat comes 5 s after the command";
    // 4999 ms and then 1 ms make exactly the 5 s, so a beat that came early or late would be
    // caught.
    Advance(4999);
    EXPECT_TRUE(spReceiver->packets.empty());
    Advance(1);
    ASSERT_EQ(spReceiver->packets.size(), 1u);
    Advance(5000);
    // Another 20 s would have room for four more beats; the count must stay at the two that were
    // asked for.
    Advance(20000);
    ASSERT_EQ(spReceiver->packets.size(), 2u) << "two beats, then they stop";
    EXPECT_EQ(spReceiver->senders, (std::vector<DWORD>{20002, 20002}));
    EXPECT_EQ(spReceiver->onThisThread, (std::vector<bool>{false, false}));
    // 36 bytes: tick, 9 0 102 0, the account, 1 1 1 4, the tick again; the ticks 5 s apart.
    const std::vector<BYTE>& beat = spReceiver->packets[0];
    // Asserted because the ranges below reach up to byte 36, and a shorter packet would be read
    // past its end.
    ASSERT_EQ(beat.size(), 36u);
    // Bytes 4 to 15: the four fixed ones and then the account in eight bytes, highest first. 20002
    // is 0x4E22, so the last two are 0x4E and 0x22.
    EXPECT_EQ((std::vector<BYTE>(beat.begin() + 4, beat.begin() + 16)),
              (std::vector<BYTE>{9, 0, 102, 0, 0, 0, 0, 0, 0, 0, 0x4E, 0x22}));
    EXPECT_EQ((std::vector<BYTE>(beat.begin(), beat.begin() + 4)), (std::vector<BYTE>(beat.begin() + 32, beat.end())));
    // Puts the first four bytes together, highest first. Each is widened to DWORD before its
    // shift, so a top byte of 128 or more does not overflow a signed int.
    const auto tick = [](const std::vector<BYTE>& b) {
        return (DWORD{b[0]} << 24) | (DWORD{b[1]} << 16) | (DWORD{b[2]} << 8) | b[3];
    };
    // The ticks are unsigned, so the difference is still 5000 if the counter wraps round between
    // the two beats.
    EXPECT_EQ(tick(spReceiver->packets[1]) - tick(beat), 5000u);
    // Each delivered packet must also leave one line in the timeline, with the sender at its start
    // and the size further on.
    std::size_t noted = 0;
    for (const auto& line : Timeline().Lines())
        if (line.category == "room" && line.text.find("room data from 20002 to ") == 0 &&
            line.text.find(", 36 bytes: ") != std::string::npos)
            ++noted;
    EXPECT_EQ(noted, 2u);
    // The script lives longer than this local receiver, so the link is cut before the body ends.
    m_script->wboardSink = nullptr;
}

}  // namespace
