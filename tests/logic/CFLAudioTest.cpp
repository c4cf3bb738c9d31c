// The audio logic over a scripted session and the host's engine logic: the session's start and
// the enumeration that opens the streams, the start options' microphone, the results of the
// starts, the room's mute at the first enumeration, the device check, the microphone refusal,
// the restores and the session's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioFixture.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMTimerSim.h"
#include "keelson/GroupMgr.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/ReportSim.h"
#include "hearth/StrConv.h"
#include "keelson/sim.h"
#include "logic/audio/CFLAudio.h"
#include "vovido/MessageBoxSim.h"

namespace {

using namespace folio::test;
using Strings = std::vector<std::string>;

// Has to equal the uin the fixture gives the host, since the refusal test makes this member an
// administrator and expects that to count for the local user.
constexpr DWORD kSelf = 10001;
constexpr DWORD kGroup = 30001;

// The tests compare whole lists of engine calls and raised events, so an additional call or a
// changed order fails as a missing one does. TakeCalls() and m_raised.clear() set the point from
// which the next comparison counts.
class CFLAudioTest : public AudioFixture {};

// The full sequence of a normal start: enumeration first, capture before playback, and the volume
// last, because it waits for the playback's result.
const Strings kStartBoth = {"EnumDevice",         "SetRecDeviceIndex -2", "SetAGC 1",        "StartEnc",
                            "SetPlayDeviceIndex -2", "StartDec",          "SetSpkVolume 100"};
// These four are Record's text for event 36: mic tells capture from playback, and start tells
// opening from closing.
const std::string kMicStarts = "36 field=1 mic=1 start=1";
const std::string kSpkStarts = "36 field=1 mic=0 start=1";
const std::string kMicStops = "36 field=1 mic=1 start=0";
const std::string kSpkStops = "36 field=1 mic=0 start=0";

// Takes the start apart into its three stages: the request to enumerate, the answer that starts
// both streams, and the results that mark them as on. Start() would run through them in one go, so
// the event is sent by hand.
TEST_F(CFLAudioTest, TheSessionsStartOpensBothStreamsWhenTheEnumerationAnswers) {
    Event(Evt_OnSessionStarted, Util::Data::NewData());
    EXPECT_EQ(TakeCalls(), Strings{"EnumDevice"});
    // 3 holds the flags of both streams; they wait here for the answer and are back at 0 once it
    // has been used.
    EXPECT_EQ(m_audio->EnumFlags(), 3u) << "both streams may start with the answer";
    EXPECT_TRUE(m_global.bAudioStarted);
    EXPECT_TRUE(m_raised.empty()) << "nothing starts before the answer";

    // Delivers the enumeration's answer but not yet the starts' results, which is why both streams
    // still count as starting below.
    RunUntilIdle();
    EXPECT_EQ(TakeCalls(), (Strings{"SetRecDeviceIndex -2", "SetAGC 1", "StartEnc", "SetPlayDeviceIndex -2", "StartDec"}));
    EXPECT_EQ(m_raised, (Strings{kMicStarts, kSpkStarts}));
    EXPECT_TRUE(HasLog(L"Calyx|CCFLAudio", L"StartAudioStream begin, bAudioEnc[1], bAudioDec[1], from[OnEnumDeviceCallback]"));
    EXPECT_TRUE(m_audio->IsEncStarting());
    EXPECT_TRUE(m_audio->IsDecStarting());
    EXPECT_EQ(m_audio->EnumFlags(), 0u);
    EXPECT_EQ(m_audio->MicCount(), 1);
    EXPECT_EQ(m_audio->SpkCount(), 1);

    Advance(100);
    EXPECT_EQ(TakeCalls(), Strings{"SetSpkVolume 100"}) << "the playback's start sets the playback volume";
    EXPECT_FALSE(m_audio->IsEncStarting());
    EXPECT_FALSE(m_audio->IsDecStarting());
    EXPECT_EQ(m_audio->GetMicState(), CCFLAudio::kDevOn);
    EXPECT_EQ(m_audio->GetSpkState(), CCFLAudio::kDevOn);

    m_raised.clear();
    // The logic has handled its session start already, so a repeated event must not enumerate or
    // open anything.
    Event(Evt_OnSessionStarted, Util::Data::NewData());
    Advance(100);
    EXPECT_TRUE(TakeCalls().empty()) << "a second start event starts nothing twice";
    EXPECT_TRUE(m_raised.empty());
}

// The option to start without a microphone holds back the capture alone. It is lifted by the
// user's restore, which enumerates again and then opens just the capture, leaving the running
// playback untouched.
TEST_F(CFLAudioTest, AStartWithoutTheMicrophoneOpensOnlyThePlaybackUntilTheUserOpensIt) {
    m_global.bEnableMic = FALSE;
    Start();
    EXPECT_EQ(TakeCalls(), (Strings{"EnumDevice", "SetPlayDeviceIndex -2", "StartDec", "SetSpkVolume 100"}));
    EXPECT_EQ(m_raised, Strings{kSpkStarts});
    EXPECT_TRUE(m_audio->IsStopEncOnStart());
    EXPECT_EQ(m_audio->GetMicState(), CCFLAudio::kDevOff);

    // The rule is the session's: a later logic of the same session starts the microphone.
    CJMComPtr<com::CComObject<CCFLAudio>> spOther;
    com::MakeObject(spOther);
    spOther->SetOwner(m_scripted.Owner());
    spOther->OnEvent(Evt_OnSessionStarted, Util::Data::NewData());
    EXPECT_FALSE(spOther->IsStopEncOnStart()) << "the audio-started mark is set once per session";
    // Detached from the session before time moves on, so the calls below show a single capture
    // start, that of m_audio.
    spOther->SetOwner(nullptr);

    BOOL bHandled = FALSE;
    m_raised.clear();
    EXPECT_EQ(m_audio->OnRestoreMic(&bHandled), S_OK);
    EXPECT_TRUE(bHandled);
    EXPECT_FALSE(m_audio->IsStopEncOnStart());
    RunUntilIdle();
    // The first enumeration was asked for by the other logic's start, the second by the restore.
    EXPECT_EQ(TakeCalls(), (Strings{"EnumDevice", "EnumDevice", "SetRecDeviceIndex -2", "SetAGC 1", "StartEnc"}))
        << "the user's microphone: enumerated again, then only the capture starts";
    EXPECT_EQ(m_raised, Strings{kMicStarts});

    m_raised.clear();
    // bHandled is still TRUE from the first call, which tells the logic that somebody has dealt
    // with the request.
    EXPECT_EQ(m_audio->OnRestoreMic(&bHandled), S_OK);
    RunUntilIdle();
    EXPECT_TRUE(TakeCalls().empty()) << "a request handled already does nothing";
}

// A failed capture start turns the switch off and disables the choice, while the playback carries
// on. The start is still reported, because event 36 is raised at the attempt, before the result is
// known.
TEST_F(CFLAudioTest, AFailingCaptureStartLeavesTheSwitchOffAndShowsTip6) {
    Audio().bEncOk = false;
    Start();
    // Each value starts as the opposite of what is expected, so an output left unwritten would
    // fail the check.
    BOOL bMic = TRUE, bSpeaker = FALSE;
    m_audio->GetAudioCtrl(&bMic, &bSpeaker);
    EXPECT_FALSE(bMic);
    EXPECT_TRUE(bSpeaker);
    EXPECT_TRUE(m_audio->MicChoice().IsDisabled());
    EXPECT_EQ(m_audio->GetMicState(), CCFLAudio::kDevOff);
    EXPECT_EQ(m_raised, (Strings{kMicStarts, kSpkStarts, "42 show=1 pos=1 type=6 ms=5000 Conference_StartMicFail"}));

    // The disabled choice keeps the microphone closed until the user restores it.
    m_raised.clear();
    // Turning the switch on does not lift a disabled choice: the start is refused with E_FAIL and
    // the switch goes back off. The restore is what puts the default choice in place of the
    // disabled one.
    m_audio->SetAudioCtrl(TRUE, TRUE);
    EXPECT_EQ(m_audio->StartAudioStream(TRUE, FALSE, L"test"), E_FAIL);
    EXPECT_TRUE(m_raised.empty());
    m_audio->GetAudioCtrl(&bMic, nullptr);
    EXPECT_FALSE(bMic);
    BOOL bHandled = FALSE;
    m_audio->OnRestoreMic(&bHandled);
    EXPECT_FALSE(m_audio->MicChoice().IsDisabled());
    EXPECT_EQ(m_audio->MicChoice().nIndex, tagAudioDevChoice::kDefault);
}

// The volume is set when the playback's start succeeds, so the call list ends at "StartDec". The
// speaker's tip stands at position 2, the microphone's at 1.
TEST_F(CFLAudioTest, AFailingPlaybackStartShowsTip10AndSetsNoVolume) {
    Audio().bDecOk = false;
    Start();
    EXPECT_EQ(TakeCalls(), (Strings{"EnumDevice", "SetRecDeviceIndex -2", "SetAGC 1", "StartEnc",
                                    "SetPlayDeviceIndex -2", "StartDec"}));
    BOOL bSpeaker = TRUE;
    m_audio->GetAudioCtrl(nullptr, &bSpeaker);
    EXPECT_FALSE(bSpeaker);
    EXPECT_TRUE(m_audio->SpkChoice().IsDisabled());
    EXPECT_EQ(m_raised.back(), "42 show=1 pos=2 type=10 ms=5000 Conference_StartSpeakerFail");
}

// The room's mute is looked at with the session's first enumeration and switches the microphone
// off before any capture call is made.
TEST_F(CFLAudioTest, TheRoomsMuteAtTheFirstEnumerationKeepsTheCaptureClosed) {
    m_engine->room->micOff = true;
    Start();
    EXPECT_EQ(TakeCalls(), (Strings{"EnumDevice", "SetPlayDeviceIndex -2", "StartDec", "SetSpkVolume 100"}));
    BOOL bMic = TRUE;
    m_audio->GetAudioCtrl(&bMic, nullptr);
    EXPECT_FALSE(bMic);
    EXPECT_TRUE(HasLog(L"Calyx|CCFLAudio", L"isRoomMicOff && m_bFirstEnumDev, set VerticalVol_DevOff"));

    // A later enumeration is not the first: the restored microphone opens though the room mutes.
    m_audio->SetAudioCtrl(TRUE, TRUE);
    // A null handled flag is accepted and taken as a request not handled yet. The room is still
    // muted here, so the capture opens purely because this enumeration is the second one.
    m_audio->OnRestoreMic(nullptr);
    RunUntilIdle();
    EXPECT_EQ(TakeCalls(), (Strings{"EnumDevice", "SetRecDeviceIndex -2", "SetAGC 1", "StartEnc"}));
}

// A count of 0 closes that stream and switches it off, without touching the other. An unknown
// count of -1 must not block a start: both streams open, though their states read as unknown.
TEST_F(CFLAudioTest, TheDeviceCheckRefusesAMissingOrDisabledDeviceAndLetsAnUnknownCountPass) {
    struct Case {
        const char* name;
        LONG nRecCount, nPlayCount;
        Strings calls;  // after the enumeration
        BOOL bMic, bSpeaker;
        WORD wMicState, wSpkState;
    };
    // The counts are not known before the first answer (-1); an answer of -1 leaves them.
    const Case kCases[] = {
        {"counts not known yet", -1, -1,
         {"SetRecDeviceIndex -2", "SetAGC 1", "StartEnc", "SetPlayDeviceIndex -2", "StartDec", "SetSpkVolume 100"},
         TRUE, TRUE, CCFLAudio::kDevUnknown, CCFLAudio::kDevUnknown},
        {"no microphone", 0, 1, {"SetPlayDeviceIndex -2", "StartDec", "SetSpkVolume 100"}, FALSE, TRUE,
         CCFLAudio::kDevNone, CCFLAudio::kDevOn},
        {"no speaker", 1, 0, {"SetRecDeviceIndex -2", "SetAGC 1", "StartEnc"}, TRUE, FALSE, CCFLAudio::kDevOn,
         CCFLAudio::kDevNone},
        {"no devices at all", 0, 0, {}, FALSE, FALSE, CCFLAudio::kDevNone, CCFLAudio::kDevNone},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The order matters: the session has to end first, because the panel's creation resets the
        // choices only before a start, and the cleared mark then lets the next start act as a new
        // session's.
        m_audio->OnEvent(Evt_OnSessionEnded, nullptr);
        m_audio->OnEvent(Evt_OnMainPanelBeCreated, Util::Data::NewData());  // default choices again
        m_global.bAudioStarted = FALSE;
        Audio().nRecCount = c.nRecCount;
        Audio().nPlayCount = c.nPlayCount;
        Event(Evt_OnSessionStarted, Util::Data::NewData());
        // Drops the enumeration request, so the comparison below covers just what follows the
        // answer.
        TakeCalls();
        Advance(100);
        EXPECT_EQ(TakeCalls(), c.calls);
        // -1 shows up in the comparison if a switch is not written.
        BOOL bMic = -1, bSpeaker = -1;
        m_audio->GetAudioCtrl(&bMic, &bSpeaker);
        EXPECT_EQ(bMic, c.bMic);
        EXPECT_EQ(bSpeaker, c.bSpeaker);
        EXPECT_EQ(m_audio->GetMicState(), c.wMicState);
        EXPECT_EQ(m_audio->GetSpkState(), c.wSpkState);
    }
}

TEST_F(CFLAudioTest, TheMicrophoneRefusalByRoomMuteAndBanForMembersAndAdministrators) {
    // The logic finds out whether the local user is an administrator through this service.
    Core().RegisterService(com::IidOf<GroupMgr>(), keelson::sim::NewGroupMgr());
    CJMComPtr<IUnknown> spPanel = m_world.avLogic;  // any object stands for the panel control
    m_world.control = spPanel;
    struct Case {
        bool bRoomMuted, bBanned, bAdmin;
        bool bRefused;
        const wchar_t* pszBox;
        bool bReport;
    };
    // Administrators are not refused in any row. For a member the room's mute comes before the
    // personal ban: with both set, the mute's text is shown. The data report goes with the mute,
    // so a ban alone shows its box without one.
    const Case kCases[] = {
        {false, false, false, false, nullptr, false},
        {true, false, false, true, L"AV_Quiet_Ban_Mic", true},
        {false, true, false, true, L"AV_Quiet_Ban_Mic2", false},
        {true, true, false, true, L"AV_Quiet_Ban_Mic", true},
        {true, false, true, false, nullptr, false},
        {false, true, true, false, nullptr, false},
        {true, true, true, false, nullptr, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("muted ") + std::to_string(c.bRoomMuted) + ", banned " + std::to_string(c.bBanned) +
                     ", admin " + std::to_string(c.bAdmin));
        vovido::sim::ClearMessageBoxes();
        keelson::sim::ClearDataReports();
        keelson::sim::SetGroupMember(kGroup, kSelf, c.bAdmin, false);
        m_engine->room->micOff = c.bRoomMuted;
        m_audio->SetAudioBan(c.bBanned ? 1 : 0);
        EXPECT_EQ(m_audio->GetAudioBan(), c.bBanned ? 1 : 0);

        // The result is a BOOL, in which any nonzero value means refused, hence the comparison
        // with FALSE.
        EXPECT_EQ(m_audio->RefuseMicOpen() != FALSE, c.bRefused);
        const auto boxes = vovido::sim::MessageBoxes();
        if (c.pszBox == nullptr) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.pszBox);
            EXPECT_EQ(boxes[0].caption, L"AV_Frame_Tip");
            EXPECT_EQ(boxes[0].pParent, spPanel.p()) << "over the main panel control";
        }
        const auto reports = keelson::sim::DataReports();
        if (c.bReport) {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].reportId, 0x800AB7Fu);
            EXPECT_EQ(reports[0].value1, 1u);
            EXPECT_EQ(reports[0].value2, 0u);
            EXPECT_EQ(reports[0].flag, 3u);
        } else {
            EXPECT_TRUE(reports.empty());
        }
    }
}

// The connection's close and the session's end share the work: the close disables the choices
// without calling the engine, and the end stops the streams, clears the ban and turns both
// switches back on.
TEST_F(CFLAudioTest, TheSessionsEndStopsBothStreamsAndResetsWhatTheConnectionsCloseResets) {
    Start();
    m_audio->SetAudioBan(1);
    TakeCalls();
    m_raised.clear();

    // The connection's close (raised before the end) resets without touching the streams.
    Event(Evt_OnCnnClose);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_TRUE(m_raised.empty());
    EXPECT_TRUE(m_audio->MicChoice().IsDisabled());
    EXPECT_TRUE(m_audio->SpkChoice().IsDisabled());
    EXPECT_EQ(m_audio->GetAudioBan(), 1) << "the ban stays";

    Event(Evt_OnSessionEnded);
    // Both stops are still sent although the choices were disabled before, so stopping does not
    // depend on the choice.
    EXPECT_EQ(TakeCalls(), (Strings{"StopEnc", "StopDec"}));
    EXPECT_EQ(m_raised, (Strings{kMicStops, kSpkStops}));
    EXPECT_EQ(m_audio->GetAudioBan(), 0);
    BOOL bMic = FALSE, bSpeaker = FALSE;
    m_audio->GetAudioCtrl(&bMic, &bSpeaker);
    EXPECT_TRUE(bMic);
    EXPECT_TRUE(bSpeaker);

    // The next start handles the session's start again; the panel before it resets the choices.
    Event(Evt_OnMainPanelBeCreated, Util::Data::NewData());
    EXPECT_EQ(m_audio->MicChoice().nIndex, tagAudioDevChoice::kDefault);
    // Together with the panel's reset of the choices, this makes the same logic run a complete
    // start again, with all seven calls.
    m_global.bAudioStarted = FALSE;
    Start();
    EXPECT_EQ(TakeCalls(), kStartBoth);
}

// Event 37 comes when both arguments are 0 or 1; a 2 in the first or a 3 in the second keeps it
// away. Once the session has started, the same event raises nothing and leaves the choices alone.
TEST_F(CFLAudioTest, ThePanelsCreationBeforeTheStartRaises37ForItsSmallModes) {
    struct Case {
        DWORD dwArg0, dwArg1;
        bool b37;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, 1, true}, Case{0, 1, true}, Case{2, 0, false}, Case{0, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.dwArg0) + "/" + std::to_string(c.dwArg1));
        m_raised.clear();
        Event(Evt_OnMainPanelBeCreated, Bag({{"dwArg0", c.dwArg0}, {"dwArg1", c.dwArg1}}));
        EXPECT_EQ(m_raised, c.b37 ? Strings{"37"} : Strings{});
    }
    Start();
    m_raised.clear();
    Event(Evt_OnMainPanelBeCreated, Bag({{"dwArg0", 0}, {"dwArg1", 0}}));
    EXPECT_TRUE(m_raised.empty()) << "after the start the panel's creation changes nothing";
    EXPECT_FALSE(m_audio->MicChoice().IsDisabled());
}

// The level timer serves both streams and runs while either is open; the microphone's energy timer
// belongs to the capture and stops with it.
TEST_F(CFLAudioTest, StoppingOnlyTheMicrophoneKeepsThePlaybackAndItsLevelTimer) {
    const auto timer = [this](DWORD dwId) { return hearth::sim::IsTimerActive(m_audio->TimerCallback(), dwId); };
    Start();
    EXPECT_TRUE(timer(CCFLAudio::kTimerLevels));
    EXPECT_TRUE(timer(CCFLAudio::kTimerMicEnergy));
    TakeCalls();
    m_raised.clear();
    EXPECT_EQ(m_audio->StopAudioStream(TRUE, FALSE, L"test"), S_OK);
    EXPECT_EQ(TakeCalls(), Strings{"StopEnc"});
    EXPECT_EQ(m_raised, Strings{kMicStops});
    EXPECT_TRUE(Audio().bDecStarted);
    EXPECT_TRUE(timer(CCFLAudio::kTimerLevels)) << "the speaker's level goes on";
    EXPECT_FALSE(timer(CCFLAudio::kTimerMicEnergy));

    BOOL bHandled = FALSE;
    // Restoring a speaker that is already playing sets the device and starts the playback again,
    // with neither a stop nor a new enumeration.
    m_audio->OnRestoreSpeaker(&bHandled);
    EXPECT_TRUE(bHandled);
    Advance(100);
    EXPECT_EQ(TakeCalls(), (Strings{"SetPlayDeviceIndex -2", "StartDec", "SetSpkVolume 100"}));

    // With the playback gone as well, no level is left to measure and the shared timer ends.
    m_audio->StopAudioStream(TRUE, TRUE, L"test");
    EXPECT_FALSE(timer(CCFLAudio::kTimerLevels));
    Event(Evt_OnMainPanelBeCreated, Util::Data::NewData());
    EXPECT_TRUE(timer(CCFLAudio::kTimerSystemMute));
    // The timer set by the panel's creation fires after this delay and must not rearm itself.
    Advance(CCFLAudio::kSystemMuteDelayMs);
    EXPECT_FALSE(timer(CCFLAudio::kTimerSystemMute)) << "once";
}

// The switches just store what is wanted; opening and closing streams is left to the start, stop
// and restore calls. Null outputs are allowed, so a caller can ask for one value alone.
TEST_F(CFLAudioTest, TheSwitchesAndEventsItTakesWithoutActing) {
    EXPECT_EQ(m_audio->SetAudioCtrl(FALSE, TRUE), S_OK);
    BOOL bMic = TRUE, bSpeaker = FALSE;
    EXPECT_EQ(m_audio->GetAudioCtrl(&bMic, &bSpeaker), S_OK);
    EXPECT_FALSE(bMic);
    EXPECT_TRUE(bSpeaker);
    EXPECT_EQ(m_audio->GetAudioCtrl(nullptr, nullptr), S_OK);
    EXPECT_TRUE(TakeCalls().empty()) << "the switches start and stop nothing";

    for (LONG nEvent : {Evt_StartOrStopFunction, Evt_OnUserJoined, Evt_OnDevBubbleTipEvt, Evt_OnAudioDeviceEvent})
        EXPECT_EQ(Event(nEvent, Util::Data::NewData()), S_OK) << nEvent;
    // Stays TRUE if the logic leaves the query to others.
    BOOL bContinue = TRUE;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    EXPECT_EQ(m_audio->OnQueryEvent(Evt_QueryVideoType, spBag, &bContinue), S_OK);
    EXPECT_TRUE(bContinue) << "the audio logic answers no query";
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_TRUE(m_raised.empty());
}

// While the engine's audio is unavailable, the start makes no call and a device notice is answered
// with S_FALSE. Once it is back, the same notice gives S_OK.
TEST_F(CFLAudioTest, WithoutTheEnginesAudioNothingStartsAndTheTeardownStopsTheStreams) {
    Audio().failAudio = true;
    Start();
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(m_audio->OnAVDeviceStateChanged(kSelf, 1, TRUE, L"", 1), S_FALSE);
    Audio().failAudio = false;
    EXPECT_EQ(m_audio->OnAVDeviceStateChanged(kSelf, 1, TRUE, L"", 1), S_OK);

    // The failed start had marked the session as started. Clearing the mark and ending the session
    // lets the next Start() open the streams that the release must then stop.
    m_global.bAudioStarted = FALSE;
    m_audio->OnEvent(Evt_OnSessionEnded, nullptr);
    Start();
    TakeCalls();
    // The world lets go of the logic first, so that clearing m_audio is the final release.
    m_world.logic = nullptr;
    m_audio = nullptr;
    EXPECT_EQ(TakeCalls(), (Strings{"StopEnc", "StopDec"})) << "the final release stops both streams";
}

}  // namespace
