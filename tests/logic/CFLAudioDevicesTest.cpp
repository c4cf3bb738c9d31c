// The audio logic's devices: the session's registration with the device-state logic and the
// host's device service, the device codes, hot-plug of microphones and speakers, the new-device
// answers, camera notices passed on as event 40, and the stored audio settings in and out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AudioFixture.h"
#include "base/CoreUtil.h"
#include "calyx/AVDeviceStateSim.h"
#include "keelson/ServicesSim.h"
#include "keelson/UserSettings.h"

namespace {

using namespace folio::test;

// The session's uin; it also keys the device handles and leads each recorded new-device call, as
// in "30001 2 1".
constexpr DWORD kGroup = 30001;

// Adds the device-state logic and a settings store to the audio fixture. A test prepares the store
// and the engine's device counts, starts the session, plugs devices, and then reads the codes,
// new-device calls and stored values. Device types in those calls are 0 for the camera, 1 for the
// speaker and 2 for the microphone.
class CFLAudioDevicesTest : public AudioFixture {
protected:
    CFLAudioDevicesTest() {
        // Both services must be there before Start(), because the session's start registers with
        // the one and reads the audio settings from the other.
        Core().RegisterService(com::IidOf<IAVDeviceStateMgr>(), calyx::sim::NewAVDeviceStateMgr());
        Core().RegisterService(com::IidOf<IRegistryService>(), keelson::sim::NewRegistryService());
        calyx::sim::ClearDeviceStateCodes();
        calyx::sim::ClearStartNewDeviceCalls();
        // The mute changes the speaker's code, so each test begins from a known unmuted system.
        calyx::sim::SetSystemMute(FALSE);
        m_world.dwUin = kGroup;
        // Takes the place of the base fixture's handler, hence the call to Record.
        m_world.onFired = [this](LONG nEvent, IJMData* pData) {
            Record(nEvent, pData);
            if (nEvent == Evt_OnDeviceEvt) {
                m_deviceEvents.push_back(DeviceEventText(pData));
                // The answer travels back in the event's own bag: the flag set here, while the
                // event is being fired, is what makes the logic ask for the new camera.
                if (m_bCameraWantsNewDevice) pData->SetBool("bStartNewDev", TRUE);
            }
        };
    }
    // Runs before the base destructor, so the session ends and unregisters while the engine and
    // services are still there. m_audio can be null if a test has released it. The new-device
    // paths belong to the simulation and would otherwise be seen by the next test.
    ~CFLAudioDevicesTest() override {
        if (m_audio) m_audio->OnEvent(Evt_OnSessionEnded, nullptr);
        for (DWORD dwType : {0u, 1u, 2u}) calyx::sim::SetNewDevicePath(dwType, L"");
    }

    // Type 1 becomes "changed", with the state, the GUID and the count, such as "changed 1 cam-2
    // 2"; other types become "new", with the default flag and the path, such as "new 0 cam-2".
    static std::string DeviceEventText(IJMData* pData) {
        INT nType = 0, nNum = -1;
        BOOL bState = -1, bDefault = -1;
        CJMBSTR bsGuid, bsPath;
        pData->GetInt("nEvtType", &nType);
        pData->GetBool("bState", &bState);
        pData->GetInt("nDeviceNum", &nNum);
        pData->GetString("strGUID", &bsGuid);
        pData->GetBool("bDefaultDev", &bDefault);
        pData->GetString("bsDevPath", &bsPath);
        auto text = [](const CJMBSTR& bs) { return bs.m_str != nullptr ? hearth::WideToUtf8(bs.m_str) : std::string(); };
        if (nType == 1) return "changed " + std::to_string(bState) + " " + text(bsGuid) + " " + std::to_string(nNum);
        return "new " + std::to_string(bDefault) + " " + text(bsPath);
    }
    // A value meant for the session must be stored before Start(), since the logic reads its
    // settings there. The assertion leaves this helper and not the calling test.
    void Store(LPCWSTR pszKey, LPCWSTR pszValue) {
        CJMComPtr<IRegistryService> spSettings;
        ASSERT_TRUE(GetRegistryService(spSettings));
        spSettings->SetString(pszKey, pszValue, 0);
    }
    void StoreDWord(LPCWSTR pszKey, DWORD dwValue) {
        CJMComPtr<IRegistryService> spSettings;
        ASSERT_TRUE(GetRegistryService(spSettings));
        spSettings->SetDWord(pszKey, dwValue, 0);
    }
    // A missing value, an empty one and a failed read come back alike as an empty string.
    std::wstring Stored(LPCWSTR pszKey) {
        CJMComPtr<IRegistryService> spSettings;
        CJMBSTR bs;
        if (!GetRegistryService(spSettings) || FAILED(spSettings->GetString(pszKey, &bs, 0)) || bs.m_str == nullptr)
            return L"";
        return bs.m_str;
    }
    DWORD StoredDWord(LPCWSTR pszKey) {
        CJMComPtr<IRegistryService> spSettings;
        // Stays in place when there is no settings service, so that case does not read as a stored
        // 0.
        DWORD dw = 0xFFFFFFFF;
        if (GetRegistryService(spSettings)) spSettings->GetDWord(pszKey, &dw, 0);
        return dw;
    }
    // The last codes told for the microphone (device 1) and the speaker (2).
    std::pair<DWORD, DWORD> LastCodes() const {
        // Later codes overwrite earlier ones, so the pair holds the newest of each; 0 means that
        // none was told for that device.
        DWORD dwMic = 0, dwSpk = 0;
        for (const auto& c : calyx::sim::DeviceStateCodes()) {
            if (c.dwDevice == 1) dwMic = c.dwCode;
            if (c.dwDevice == 2) dwSpk = c.dwCode;
        }
        return {dwMic, dwSpk};
    }
    // The notice's number is 0 for a camera, 1 for a speaker, 2 for a new default speaker and 3
    // for a microphone. nNum travels with the notice, while the engine's own counts in Audio() are
    // separate, so a test sets those before it plugs. The 100 ms let the logic handle the notice.
    void Plug(DWORD dwEvt, BOOL bState, LPCWSTR pszGuid, INT nNum) {
        calyx::sim::PlugDevice(dwEvt, bState, pszGuid, nNum);
        Advance(100);
    }

    std::vector<std::string> m_deviceEvents;
    bool m_bCameraWantsNewDevice = false;
};

// What the start registers the end must take back: the session, the volume sink and the group's
// device handle each go from 1 to 0. The speaker's code is 12 while the system is muted and 1
// after the volume notice lifts the mute.
TEST_F(CFLAudioDevicesTest, TheSessionRegistersWithTheDeviceLogicAndTheServiceUntilItsEnd) {
    calyx::sim::SetSystemMute(TRUE);
    Start();
    EXPECT_EQ(calyx::sim::DeviceStateSessionCount(), 1);
    EXPECT_EQ(calyx::sim::VolumeSinkCount(), 1);
    EXPECT_EQ(calyx::sim::DeviceHandleCount(kGroup), 1);
    EXPECT_TRUE(m_audio->IsSystemMute());
    EXPECT_EQ(LastCodes(), (std::pair<DWORD, DWORD>{1, 12})) << "the speaker's code tells the system's mute";
    // The host's volume notice changes the mute.
    calyx::sim::NotifyVolume(0, FALSE);
    EXPECT_FALSE(m_audio->IsSystemMute());
    EXPECT_EQ(LastCodes().second, 1u);
    m_audio->OnEvent(Evt_OnSessionEnded, nullptr);
    EXPECT_EQ(calyx::sim::DeviceStateSessionCount(), 0);
    EXPECT_EQ(calyx::sim::VolumeSinkCount(), 0);
    EXPECT_EQ(calyx::sim::DeviceHandleCount(kGroup), 0);
}

// Walks through the codes in turn: 5 and 11 without devices, 1 and 1 once both are plugged in, and
// 3 for a microphone disabled by a failed start.
TEST_F(CFLAudioDevicesTest, TheDeviceCodesFollowTheStates) {
    Audio().nRecCount = 0;
    Audio().nPlayCount = 0;
    Start();
    EXPECT_EQ(LastCodes(), (std::pair<DWORD, DWORD>{5, 11})) << "no devices";
    // The engine must report the devices before the notices arrive, because the logic takes its
    // counts from there.
    Audio().nRecCount = 1;
    Audio().nPlayCount = 1;
    Plug(3, TRUE, L"mic-1", 1);
    Plug(1, TRUE, L"spk-1", 1);
    EXPECT_EQ(LastCodes(), (std::pair<DWORD, DWORD>{1, 1}));
    // The microphone switched off by the user, then disabled by a failed start.
    m_audio->SetAudioCtrl(FALSE, TRUE);
    m_audio->StopAudioStream(TRUE, FALSE, L"test");
    BOOL bHandled = TRUE;
    m_audio->OnRestoreSpeaker(&bHandled);  // handled already: nothing
    // From here the engine reports capture starts as failed. The result comes back later, so the
    // code is read after the wait.
    Audio().bEncOk = false;
    m_audio->SetAudioCtrl(TRUE, TRUE);
    m_audio->StartAudioStream(TRUE, FALSE, L"test");
    Advance(100);
    EXPECT_EQ(LastCodes().first, 3u) << "a disabled microphone";
}

// Losing the chosen microphone while another remains moves the choice to the default, stores that,
// and tells the user with a tip of type 5. Losing one that was not chosen just takes the old tip
// away.
TEST_F(CFLAudioDevicesTest, TheStoredMicrophoneRemovedWithAnotherLeftSwitchesToTheDefault) {
    Store(L"strAudioRecDevId", L"mic-1");
    Start();
    // The rest depends on the removed device being the chosen one, so the test stops here if the
    // stored name was not read.
    ASSERT_EQ(m_audio->MicChoice().strName, CJMStringW(L"mic-1"));
    TakeCalls();
    m_raised.clear();
    Plug(3, FALSE, L"mic-1", 1);
    EXPECT_EQ(calyx::sim::StartNewDeviceCalls(), (std::vector<std::string>{"30001 2 1"}));
    EXPECT_EQ(m_audio->MicChoice().nIndex, tagAudioDevChoice::kDefault);
    // The store changes with the choice, so the next session does not look for the removed device
    // again.
    EXPECT_EQ(Stored(L"strAudioRecDevId"), L"strDevDefault");
    EXPECT_NE(std::find(m_raised.begin(), m_raised.end(),
                        "42 show=1 pos=1 type=5 ms=5000 Conference_Mic_RemoveCurDev"),
              m_raised.end());
    EXPECT_EQ(m_raised.front(), "42 show=0 pos=1 type=-1 ms=-1 ") << "the microphone tip goes first";
    const auto calls = TakeCalls();
    // -2 is the index of the default choice, the same value the settings cases below expect for
    // it.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetRecDeviceIndex -2"), calls.end());

    // Another microphone removed: only the tip goes.
    calyx::sim::ClearStartNewDeviceCalls();
    m_raised.clear();
    Plug(3, FALSE, L"mic-7", 1);
    EXPECT_TRUE(calyx::sim::StartNewDeviceCalls().empty());
    EXPECT_EQ(m_raised.front(), "42 show=0 pos=1 type=-1 ms=-1 ");
    EXPECT_EQ(std::count_if(m_raised.begin(), m_raised.end(), [](const std::string& t) { return t.find("show=1") != std::string::npos; }), 0);
}

// With no microphone in use, the first one is taken at once: its path is chosen, stored and
// opened, and the switch goes on. With one in use, a second must not take over by itself, so the
// user gets a tip of type 4 for 60 seconds, and the device is asked for when its link is clicked.
TEST_F(CFLAudioDevicesTest, TheFirstMicrophoneStartsAndASecondOffersItsTip) {
    Audio().nRecCount = 0;
    Start();
    EXPECT_EQ(m_audio->MicCount(), 0);
    EXPECT_FALSE(m_audio->IsAudioEncCtrlOn()) << "no microphone: the switch went off";
    // The notice alone does not choose the device; the path set here is what the logic ends up
    // with as its name.
    calyx::sim::SetNewDevicePath(2, L"usb-mic");
    Audio().nRecCount = 1;
    TakeCalls();
    Plug(3, TRUE, L"usb-mic", 1);
    EXPECT_TRUE(m_audio->IsAudioEncCtrlOn());
    EXPECT_EQ(calyx::sim::StartNewDeviceCalls(), (std::vector<std::string>{"30001 2 0"}));
    EXPECT_EQ(m_audio->MicChoice().strName, CJMStringW(L"usb-mic"));
    EXPECT_EQ(Stored(L"strAudioRecDevId"), L"usb-mic");
    const auto calls = TakeCalls();
    // A named choice is set by its path, where the default is set through SetRecDeviceIndex.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetRecDevice usb-mic"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "StartEnc"), calls.end());

    m_raised.clear();
    Audio().nRecCount = 2;
    Plug(3, TRUE, L"usb-mic-2", 2);
    EXPECT_NE(std::find(m_raised.begin(), m_raised.end(),
                        "42 show=1 pos=1 type=4 ms=60000 Conference_Mic_UseNewDev"),
              m_raised.end());
    EXPECT_EQ(calyx::sim::StartNewDeviceCalls().size(), 1u) << "the second waits for the tip's link";
    // The link: the new microphone is asked for.
    CJMComPtr<IJMData> spTip = Util::Data::NewData();
    // The click's argument is the type of the tip it came from, here the 4 of the tip shown above.
    LogicArg::Set(spTip, LogicArg::nArg0, 4);
    Event(Evt_OnDevBubbleTipEvt, spTip);
    EXPECT_EQ(calyx::sim::StartNewDeviceCalls().back(), "30001 2 0");
}

// The first speaker turns the playback on and starts it. A new default speaker is then followed by
// choosing the default, not its name, so the store gets "strDevDefault" and not "hdmi".
TEST_F(CFLAudioDevicesTest, SpeakersComingSwitchThePlaybackOnAndANewDefaultSpeakerIsStarted) {
    Audio().nPlayCount = 0;
    Start();
    EXPECT_FALSE(m_audio->IsAudioDecCtrlOn());
    Audio().nPlayCount = 1;
    TakeCalls();
    Plug(1, TRUE, L"spk-1", 1);
    EXPECT_TRUE(m_audio->IsAudioDecCtrlOn());
    EXPECT_EQ(m_audio->SpkCount(), 1);
    const auto calls = TakeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "StartDec"), calls.end());
    calyx::sim::SetNewDevicePath(1, L"hdmi");
    Plug(2, TRUE, L"hdmi", 2);
    EXPECT_EQ(calyx::sim::StartNewDeviceCalls().back(), "30001 1 1");
    EXPECT_EQ(m_audio->SpkChoice().nIndex, tagAudioDevChoice::kDefault);
    EXPECT_EQ(Stored(L"strAudioPlyDevId"), L"strDevDefault");
}

// One plugged camera raises two events: the change itself, then the question whether to use the
// new device. The new-device call comes from the answer to the second.
TEST_F(CFLAudioDevicesTest, CameraNoticesGoToTheCameraAsEvent40) {
    Start();
    m_bCameraWantsNewDevice = true;
    calyx::sim::SetNewDevicePath(0, L"cam-2");
    Plug(0, TRUE, L"cam-2", 2);
    EXPECT_EQ(m_deviceEvents, (std::vector<std::string>{"changed 1 cam-2 2", "new 0 cam-2"}))
        << "the camera asked for the new device";
    EXPECT_EQ(calyx::sim::StartNewDeviceCalls(), (std::vector<std::string>{"30001 0 0"}));
    // The camera tips' links ask for the camera.
    for (INT nType : {16, 17, 18}) {
        CJMComPtr<IJMData> spTip = Util::Data::NewData();
        LogicArg::Set(spTip, LogicArg::nArg0, nType);
        Event(Evt_OnDevBubbleTipEvt, spTip);
    }
    // The first entry is from the plugging above; the other three are the clicks on tips 16, 17
    // and 18, of which 18 alone ends in 1.
    EXPECT_EQ(calyx::sim::StartNewDeviceCalls(),
              (std::vector<std::string>{"30001 0 0", "30001 0 0", "30001 0 0", "30001 0 1"}));
}

// One row of stored words and the choices they must lead to. The speaker also has the word found
// in the store after the start, because reading can rewrite it.
struct ReadCase {
    const char* name;
    const wchar_t* rec;   // null: not stored
    const wchar_t* play;
    INT recIndex;         // the choice read (kNamed: by name)
    INT playIndex;
    const wchar_t* playStoredAfter;
};

class CFLAudioSettingsReadTest : public CFLAudioDevicesTest, public ::testing::WithParamInterface<ReadCase> {};

// The name is compared just for a named choice, since the other choices are told by their index.
// The speaker's stored word is read again at the end to catch a rewrite.
TEST_P(CFLAudioSettingsReadTest, EachStoredWordIsReadAsItsChoice) {
    const ReadCase& c = GetParam();
    if (c.rec != nullptr) Store(L"strAudioRecDevId", c.rec);
    if (c.play != nullptr) Store(L"strAudioPlyDevId", c.play);
    Start();
    EXPECT_EQ(m_audio->MicChoice().nIndex, c.recIndex);
    EXPECT_EQ(m_audio->SpkChoice().nIndex, c.playIndex);
    if (c.recIndex == tagAudioDevChoice::kNamed) {
        EXPECT_EQ(m_audio->MicChoice().strName, CJMStringW(c.rec));
    }
    if (c.playIndex == tagAudioDevChoice::kNamed) {
        EXPECT_EQ(m_audio->SpkChoice().strName, CJMStringW(c.play));
    }
    EXPECT_EQ(Stored(L"strAudioPlyDevId"), c.playStoredAfter);
}

// The two devices read some words differently. The disabled word gives the microphone -1, but the
// speaker goes to the default, -2, and its stored word is replaced. "strNoDev" gives the
// microphone -3, the index of a named choice, while the speaker takes the default and keeps its
// word in the store.
INSTANTIATE_TEST_SUITE_P(
    Words, CFLAudioSettingsReadTest,
    ::testing::Values(ReadCase{"Nothing", nullptr, nullptr, -2, -2, L""},
                      ReadCase{"Defaults", L"strDevDefault", L"strDevDefault", -2, -2, L"strDevDefault"},
                      ReadCase{"Disabled", L"strDevDiabled", L"strDevDiabled", -1, -2, L"strDevDefault"},
                      ReadCase{"NoDevice", L"strNoDev", L"strNoDev", -3, -2, L"strNoDev"},
                      ReadCase{"Named", L"usb-mic", L"hdmi", -3, -3, L"hdmi"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty store gives gain control on and a volume of 100, which the session's end then writes.
// The second session finds 0 and 40 and passes both on to the engine.
TEST_F(CFLAudioDevicesTest, TheGainAndTheVolumeAreReadOnceAndTheVolumeSavedAtTheEnd) {
    Start();
    EXPECT_TRUE(m_audio->IsAGC());
    EXPECT_TRUE(HasLog(L"Calyx|CCFLAudio", L"UpdateSettings_Read, Read Registry Failed, Force AGC[1]"));
    m_audio->OnEvent(Evt_OnSessionEnded, nullptr);
    EXPECT_EQ(StoredDWord(L"LogicPlayVolume"), 100u) << "the playback volume is saved at the end";

    StoreDWord(L"AGC", 0);
    StoreDWord(L"LogicPlayVolume", 40);
    // Clears the session's mark, so that the next start counts as a new session's first.
    m_global.bAudioStarted = FALSE;
    TakeCalls();
    Start();
    EXPECT_FALSE(m_audio->IsAGC());
    EXPECT_EQ(m_audio->LogicPlayVolume(), 40u);
    const auto calls = TakeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetAGC 0"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetSpkVolume 40"), calls.end());
    // Read once per start: a changed store is not read again while the session runs.
    StoreDWord(L"LogicPlayVolume", 70);
    // A start event within a running session must not load the 70 just stored, or the volume would
    // jump under the user.
    Event(Evt_OnSessionStarted, Util::Data::NewData());
    EXPECT_EQ(m_audio->LogicPlayVolume(), 40u);

    // The capture choice is saved on the restore: by index as the default.
    BOOL bHandled = FALSE;
    m_audio->OnRestoreMic(&bHandled);
    EXPECT_EQ(Stored(L"strAudioRecDevId"), L"strDevDefault");
}

// The settings are applied through the engine's audio, so without it the read is given up and
// logged, and the stored microphone name does not reach the choice.
TEST_F(CFLAudioDevicesTest, WithoutTheEnginesAudioNoSettingIsRead) {
    Store(L"strAudioRecDevId", L"usb-mic");
    Audio().failAudio = true;
    Start();
    EXPECT_TRUE(HasLog(L"Calyx|CCFLAudio", L"UpdateSettings, pAudioLogic"));
    EXPECT_NE(m_audio->MicChoice().strName, CJMStringW(L"usb-mic"));
}

}  // namespace
