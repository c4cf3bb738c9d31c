// The audio logic's volume control over a scripted session, the host's engine logic and a
// toolbar holding the framework's volume control: its events and bags, what they ask of the
// engine and show on the control, event 63 for this session's own control only, event 62, the
// state refresh with the host's device codes, the system mute and the three timers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "ConfAVGLogicObject.h"
#include "HostFixture.h"
#include "ReportExt.h"
#include "ScriptedSession.h"
#include "ScriptedToolbar.h"
#include "calyx/AVDeviceState.h"
#include "hearth/DataUtil.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"
#include "logic/audio/CFLAudio.h"
#include "vovido/MessageBoxSim.h"
#include "zk/sim.h"

namespace {

using namespace folio::test;
using Strings = std::vector<std::string>;

// Drives one CCFLAudio through OnEvent and through events fired at a simulated control, then
// compares what reached the engine, the control, the device-state service and the report
// extension. The fixture puts its probes in place first and hands the logic its session last, with
// SetOwner. Start brings the session to a settled state and ends with Forget, which drops what was
// recorded, so a test then sees just its own effects. Bags of event 63 are turned into text at the
// moment they are fired, so expectations compare plain strings.
constexpr DWORD kSelf = 10001;
constexpr DWORD kGroup = 30001;

// The host's device-state service: the codes it was told, and the system mute.
class CDeviceStateProbe : public com::CComObjectRootEx, public IAVDeviceStateMgr {
public:
    FOLIO_COM_MAP(CDeviceStateProbe, IAVDeviceStateMgr)
    Strings codes;
    BOOL bMute = FALSE;
    HRESULT STDMETHODCALLTYPE AddVolumeNotificationSink(IVolumeNotificationSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveVolumeNotificationSink(IVolumeNotificationSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AdviseDeviceHandle(ULONGLONG, IAVDeviceHandle*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnadviseDeviceHandle(ULONGLONG, IAVDeviceHandle*) override { return S_OK; }
    // Answers from bMute, which starts as FALSE, so a state refresh shows bSystemMute=0 unless the
    // mute arrives another way, as by OnVolumeNotification.
    HRESULT STDMETHODCALLTYPE GetSystemMute(BOOL* p) override {
        *p = bMute;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearSystemMute() override {
        bMute = FALSE;
        return S_OK;
    }
    // Keeps "number device code" in order of arrival, such as "30001 1 4". The fourth argument is
    // dropped, so no expectation on codes can notice a change in it.
    HRESULT STDMETHODCALLTYPE SetDeviceState(ULONGLONG u64Uin, DWORD dwDevice, DWORD dwCode, DWORD) override {
        codes.push_back(std::to_string(u64Uin) + " " + std::to_string(dwDevice) + " " + std::to_string(dwCode));
        return S_OK;
    }
};

class CReportProbe : public com::CComObjectRootEx, public IReportExt {
public:
    FOLIO_COM_MAP(CReportProbe, IReportExt)
    Strings seen;
    HRESULT STDMETHODCALLTYPE OnReport(LPCWSTR reportId) override {
        // Narrows each wide character to one char, which keeps the text intact for plain ASCII ids
        // such as 0X8003D66.
        seen.push_back(std::string(reportId, reportId + wcslen(reportId)));
        return S_OK;
    }
};

// Event 63's bag as text: "type k=v ..." of the keys present, in a fixed order.
std::string SyncText(IJMData* pData) {
    // Stays 0 when the bag has no type, so such a bag gives a text that starts with 0.
    DWORD dwType = 0;
    pData->GetDWord("dwVolumeCtrlSyncType", &dwType);
    std::string text = std::to_string(dwType);
    // A key is added when its getter succeeds, not when its value is non-zero: a volume of 0 still
    // appears as "dwMicLogicVol=0", while an absent one leaves no trace.
    for (const char* key : {"dwMicLogicVol", "dwSpkLogicVol", "dwDynamicVolumn", "dwMicEnergy"}) {
        DWORD v = 0;
        if (SUCCEEDED(pData->GetDWord(key, &v))) text += std::string(" ") + key + "=" + std::to_string(v);
    }
    // Words and flags need loops of their own because the getters are typed. The text therefore
    // runs double words, words, flags, whatever order the logic wrote them in: "3
    // dwDynamicVolumn=50 bMic=1".
    for (const char* key : {"wMicState", "wSpkState"}) {
        WORD v = 0;
        if (SUCCEEDED(pData->GetWord(key, &v))) text += std::string(" ") + key + "=" + std::to_string(v);
    }
    for (const char* key : {"bSystemMute", "bMic"}) {
        BOOL v = 0;
        if (SUCCEEDED(pData->GetBool(key, &v))) text += std::string(" ") + key + "=" + std::to_string(v);
    }
    return text;
}

class CFLAudioVolumeTest : public folio::testkit::HostFixture {
public:
    // The order matters: the engine script is registered before CreateObject asks the core for the
    // engine logic, and the services, the toolbar, the callbacks and the report extension are all
    // in place before SetOwner gives the audio logic its session.
    CFLAudioVolumeTest() : m_scripted(&m_world) {
        keelson::sim::SetSelfUin(kSelf);
        vovido::sim::ClearMessageBoxes();
        host::RegisterConfAVGLogic(Core(), m_engine);
        CoreInterface()->CreateObject(com::IidOf<IConfAVGLogic>(), com::IidOf<IConfAVGLogic>(), m_world.avLogic.ppv());
        m_engine->currentOwner = m_scripted.Owner();
        com::MakeObject(m_devices);
        Core().RegisterService(com::IidOf<IAVDeviceStateMgr>(), static_cast<IAVDeviceStateMgr*>(m_devices.p()));

        // The volume control is a child of the toolbar's element. The logic can reach it from the
        // session through the toolbar logic, its toolbar and that element, so the names and the
        // parent given here are part of the wiring.
        m_toolbarElement = zk::sim::NewTypedElement(L"control", L"CFToolbar");
        m_ctrl = zk::sim::NewTypedElement(L"volumecontrol", L"VolumnCtrl", m_toolbarElement);
        CJMComPtr<com::CComObjectNoLock<CScriptedToolbar>> toolbar;
        com::MakeObject(toolbar);
        toolbar->element = m_toolbarElement;
        CJMComPtr<com::CComObjectNoLock<CScriptedToolbarLogic>> toolbarLogic;
        com::MakeObject(toolbarLogic);
        toolbarLogic->toolbar = static_cast<IJMCFToolbar*>(toolbar.p());
        m_world.logics[com::IidOf<IConfToolbarLogic>()] = toolbarLogic->GetUnknown();

        m_world.dwUin = kGroup;
        m_world.pGlobalInfo = &m_global;
        // The text is taken before the test's hook runs, so an answer that the hook writes into
        // the bag does not show in m_syncs. A null bag is not recorded but still reaches the hook.
        m_world.onFired = [this](LONG nEvent, IJMData* pData) {
            if (nEvent == Evt_OnVolumeCtrlSync && pData != nullptr) m_syncs.push_back(SyncText(pData));
            if (nEvent == Evt_OnVolumeCtrlSync && m_onSync) m_onSync(pData);
        };
        com::MakeObject(m_reportProbe);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr,
                                 static_cast<IReportExt*>(m_reportProbe.p()));
        com::MakeObject(m_audio);
        m_world.logic = static_cast<IConfAudioLogic*>(m_audio.p());
        m_audio->SetOwner(m_scripted.Owner());
    }
    // Takes the wiring apart from the logic outwards: the world drops its pointer to the logic
    // before m_audio releases it, and the simulated elements and the core go last, once the logic
    // has been let go.
    ~CFLAudioVolumeTest() override {
        m_world.logic = nullptr;
        m_audio = nullptr;
        m_world.avLogic = nullptr;
        m_engine->currentOwner = nullptr;
        vovido::sim::ClearMessageBoxes();
        zk::sim::ResetElements();
        Core().Shutdown();
    }

    // A reference into the live script: tests read the recorded calls through it and set the
    // volumes and levels that the logic will read next.
    calyx::sim::AVGAudioScript& Audio() { return m_engine->room->audio; }
    HRESULT Event(LONG nEvent, IJMData* pData = nullptr) { return m_audio->OnEvent(nEvent, pData); }
    // The session's start with both streams running; what it did so far is forgotten.
    void Start() {
        // The start alone is not enough. The queued work has to run, and 100 ms of simulated time
        // pass, before the state is the settled one that tests build on. Forget comes last so that
        // none of this counts as a test's effect.
        Event(Evt_OnSessionStarted, Util::Data::NewData());
        RunUntilIdle();
        Advance(100);
        Forget();
    }
    void Forget() {
        Audio().calls.clear();
        m_syncs.clear();
        m_devices->codes.clear();
        if (m_reportProbe) m_reportProbe->seen.clear();
        // The simulator's list of control calls is not cleared here. Its present length is kept as
        // a mark, and CtrlCalls returns what lies behind that mark.
        m_ctrlCallsSeen = zk::sim::ControlCallsOf(m_ctrl).size();
    }
    // The control's calls since the last Forget.
    Strings CtrlCalls() {
        Strings calls = zk::sim::ControlCallsOf(m_ctrl);
        // The min keeps the start of the range inside the list, should the simulator hold fewer
        // calls than the mark says.
        Strings fresh(calls.begin() + static_cast<std::ptrdiff_t>(std::min(m_ctrlCallsSeen, calls.size())), calls.end());
        // Reading moves the mark as well, so a second call returns what came after the first. A
        // test that checks several calls must keep the returned list.
        m_ctrlCallsSeen = calls.size();
        return fresh;
    }
    // The control raises an event with the bag; the bag as the logic left it.
    CJMComPtr<IJMData> Raise(IZKElement* pCtrl, DWORD dwEvent, std::initializer_list<std::pair<const char*, DWORD>> dwords,
                             std::initializer_list<std::pair<const char*, WORD>> words = {}) {
        // The logic answers in the same bag that it was sent, so handing the bag back lets a test
        // read the answers. The result of FireEvent is dropped, which lets a control without
        // listeners be used just to build a bag.
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        for (const auto& [key, value] : dwords) spBag->SetDWord(key, value);
        for (const auto& [key, value] : words) spBag->SetWord(key, value);
        zk::sim::FireEvent(pCtrl, dwEvent, spBag);
        return spBag;
    }

    std::shared_ptr<host::ConfAVGLogicScript> m_engine = std::make_shared<host::ConfAVGLogicScript>();
    tagConfGlobalInfo m_global;
    // Declared ahead of m_scripted, whose constructor is given its address. Members are built in
    // the order of declaration, so the two must not be swapped.
    World m_world;
    ScriptedSession m_scripted;
    CJMComPtr<com::CComObject<CCFLAudio>> m_audio;
    CJMComPtr<com::CComObjectNoLock<CDeviceStateProbe>> m_devices;
    CJMComPtr<IZKElement> m_toolbarElement;
    CJMComPtr<IZKElement> m_ctrl;
    std::size_t m_ctrlCallsSeen = 0;
    Strings m_syncs;
    // Empty unless a test sets it. It may write into the bag, which is how a listener's answer to
    // event 63 is played.
    std::function<void(IJMData*)> m_onSync;
    CJMComPtr<com::CComObjectNoLock<CReportProbe>> m_reportProbe;
};

// Sends the start itself and not through Start, because Start would forget the very calls that are
// examined here.
TEST_F(CFLAudioVolumeTest, TheSessionsStartBindsTheControlAndShowsTheStates) {
    Event(Evt_OnSessionStarted, Util::Data::NewData());
    const Strings calls = zk::sim::ControlCallsOf(m_ctrl);
    ASSERT_FALSE(calls.empty());
    // Checked by position: the control has to be initialised before it is given anything else. The
    // later calls are searched for, so their order stays free.
    EXPECT_EQ(calls[0], "InitCtrl 1");
    EXPECT_EQ(zk::sim::ListenersOf(m_ctrl).events, 7u) << "0x10001 to 0x10007";
    // Counts not known yet before the enumeration: state 3 on both, the host told code 1.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetDevState 1 3"), calls.end());
    // The number in front is the group's, not the user's. Device 1 is the microphone both here and
    // in SetDevState, but the speaker is 2 in these codes and 0 in SetDevState.
    EXPECT_NE(std::find(m_devices->codes.begin(), m_devices->codes.end(), "30001 1 1"), m_devices->codes.end());
    RunUntilIdle();
    Advance(100);
    EXPECT_EQ(m_audio->GetMicState(), CCFLAudio::kDevOn);
    EXPECT_NE(std::find(m_syncs.begin(), m_syncs.end(), "1 wMicState=0 wSpkState=0 bSystemMute=0"), m_syncs.end());
    // The session's end lets the control go.
    Event(Evt_OnSessionEnded, Util::Data::NewData());
    // A control that kept its listener would go on calling into a session that has ended.
    EXPECT_EQ(zk::sim::ListenersOf(m_ctrl).events, 0u);
}

// The rows share one logic object, but each has its own session, started and ended inside the
// loop, so a device closed by one row is started afresh for the next.
TEST_F(CFLAudioVolumeTest, EachEventOfTheControlAndWhatItDoes) {
    // Sliders run from 0 to 65535 and the engine's volume from 0 to 100, with the fraction
    // dropped: 32767 * 100 / 65535 is 49.99 and gives 49, 6553 gives 9. A moved speaker slider
    // also brings SetVolume 0 with the raw value; the microphone's brings no such call.
    const struct {
        const char* name;
        DWORD dwEvent;
        std::vector<std::pair<const char*, DWORD>> dwords;
        std::vector<std::pair<const char*, WORD>> words;
        Strings engine;  // the engine's calls
        Strings ctrl;    // the control's calls
        Strings syncs;   // event 63
        Strings reports;
    } cases[] = {
        {"asks for the volumes", 0x10001, {}, {}, {}, {}, {}, {}},
        {"asks for the states", 0x10002, {}, {}, {}, {}, {}, {}},
        {"moves the microphone's slider", 0x10003, {{"dwMicVol", 32767}}, {}, {"SetMicVolume 49"}, {},
         {"2 dwMicLogicVol=49"}, {}},
        {"moves the speaker's slider", 0x10003, {{"dwSpkVol", 65535}}, {}, {"SetSpkVolume 100"},
         {"SetVolume 0 65535"}, {"2 dwSpkLogicVol=100"}, {}},
        {"moves both", 0x10003, {{"dwMicVol", 0}, {"dwSpkVol", 6553}}, {}, {"SetMicVolume 0", "SetSpkVolume 9"},
         {"SetVolume 0 6553"}, {"2 dwMicLogicVol=0 dwSpkLogicVol=9"}, {}},
        {"closes the microphone", 0x10004, {}, {{"wMicState", 1}}, {"StopEnc"}, {},
         {"1 wMicState=1"}, {"0X8003D66"}},
        {"closes the speaker", 0x10004, {}, {{"wSpkState", 1}}, {"StopDec"}, {}, {"1 wSpkState=1"}, {"0X8003D68"}},
        {"event 5", 0x10005, {{"dwMicVol", 1}}, {}, {}, {}, {}, {}},
        {"event 6", 0x10006, {{"dwMicVol", 1}}, {}, {}, {}, {}, {}},
        {"event 7", 0x10007, {{"dwMicVol", 1}}, {}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        for (const auto& [key, value] : c.dwords) spBag->SetDWord(key, value);
        for (const auto& [key, value] : c.words) spBag->SetWord(key, value);
        // Events 5 to 7 must have a listener too, although their rows expect no effect. The
        // assertion keeps "nobody listened" apart from "heard and ignored".
        ASSERT_TRUE(zk::sim::FireEvent(m_ctrl, c.dwEvent, spBag));
        EXPECT_EQ(Audio().calls, c.engine);
        Strings ctrl = CtrlCalls();
        // State refreshes repeat SetDevState. Those calls are taken out so that a row lists just
        // what its own event adds.
        ctrl.erase(std::remove_if(ctrl.begin(), ctrl.end(), [](const std::string& s) { return s.rfind("SetDevState", 0) == 0; }),
                   ctrl.end());
        EXPECT_EQ(ctrl, c.ctrl);
        Strings syncs = m_syncs;
        // Likewise for the refresh's own event 63, known by its bSystemMute key. The text from a
        // click, such as "1 wMicState=1", lacks that key and stays.
        syncs.erase(std::remove_if(syncs.begin(), syncs.end(), [](const std::string& s) { return s.find("bSystemMute") != std::string::npos; }),
                    syncs.end());
        EXPECT_EQ(syncs, c.syncs);
        EXPECT_EQ(m_reportProbe->seen, c.reports);
        // Without this the next row's Start would meet a session that is still running.
        Event(Evt_OnSessionEnded, Util::Data::NewData());
    }
}

TEST_F(CFLAudioVolumeTest, TheControlsQuestionsAreAnsweredInItsBag) {
    Start();
    // Set after Start, so the answer must be read from the engine when the control asks and cannot
    // be a value remembered from the session's start.
    Audio().dwMicVolume = 50;
    Audio().dwSpkVolume = 100;
    CJMComPtr<IJMData> spBag = Raise(m_ctrl, 0x10001, {});
    DWORD dwMic = 0, dwSpk = 0;
    EXPECT_EQ(spBag->GetDWord("dwMicVol", &dwMic), S_OK);
    EXPECT_EQ(spBag->GetDWord("dwSpkVol", &dwSpk), S_OK);
    EXPECT_EQ(dwMic, 32767u);  // 50 * 65535 / 100
    EXPECT_EQ(dwSpk, 65535u);

    spBag = Raise(m_ctrl, 0x10002, {});
    // Starting at 9 means that a 0 checked below has to come from the bag and not from the
    // variable's first value.
    WORD wMic = 9, wSpk = 9;
    BOOL bMute = 9, bAGC = 9;
    spBag->GetWord("wMicState", &wMic);
    spBag->GetWord("wSpkState", &wSpk);
    spBag->GetBool("bSystemMute", &bMute);
    spBag->GetBool("bAGC", &bAGC);
    EXPECT_EQ(wMic, 0);
    EXPECT_EQ(wSpk, 0);
    EXPECT_EQ(bMute, FALSE);
    EXPECT_EQ(bAGC, TRUE);

    // While a start is pending the control is not answered.
    Raise(m_ctrl, 0x10004, {}, {{"wSpkState", 1}});
    // Closing and opening again without RunUntilIdle leaves the decoder's start unanswered, and
    // that is the pending state this part needs.
    Raise(m_ctrl, 0x10004, {}, {{"wSpkState", 0}});
    ASSERT_TRUE(m_audio->IsDecStarting());
    spBag = Raise(m_ctrl, 0x10001, {});
    // The key itself must be missing. A volume of 0 would be an answer and would move the
    // control's slider.
    EXPECT_EQ(spBag->HasField("dwMicVol"), S_FALSE);
}

TEST_F(CFLAudioVolumeTest, AnotherSessionsControlChangesTheAudioButRaisesNoSync) {
    Start();
    CJMComPtr<IZKElement> spOther = zk::sim::NewTypedElement(L"volumecontrol", L"VolumnCtrl");
    // Raise merely builds the bag here: nothing listens on the other control. The real event
    // number goes straight to OnVolumeCtrlEvent together with the control it came from, and by
    // that control the logic tells its own session's from another's.
    m_audio->OnVolumeCtrlEvent(0x10003, spOther, Raise(spOther, 0x10005, {{"dwSpkVol", 32767}}));
    EXPECT_EQ(Audio().calls, Strings{"SetSpkVolume 49"});
    m_audio->OnVolumeCtrlEvent(0x10004, spOther, Raise(spOther, 0x10005, {}, {{"wMicState", 1}}));
    EXPECT_EQ(m_audio->GetMicState(), CCFLAudio::kDevOff);
    // Texts starting with "2 " are volume syncs. The list as a whole need not be empty, since
    // closing the microphone may still bring a refresh that carries bSystemMute.
    for (const std::string& sync : m_syncs) EXPECT_EQ(sync.rfind("2 ", 0), std::string::npos) << sync;
    EXPECT_EQ(std::count_if(m_syncs.begin(), m_syncs.end(), [](const std::string& s) { return s == "1 wMicState=1"; }),
              0);
}

TEST_F(CFLAudioVolumeTest, AMicrophoneRefusedByTheRoomsMuteEndsTheWholeClick) {
    Start();
    Raise(m_ctrl, 0x10004, {}, {{"wMicState", 1}});  // the user closed it earlier
    Forget();
    m_engine->room->micOff = true;
    // One bag asks for two changes. The microphone comes first, and its refusal must end the
    // handling before the speaker's state is looked at.
    Raise(m_ctrl, 0x10004, {}, {{"wMicState", 0}, {"wSpkState", 1}});
    EXPECT_EQ(vovido::sim::MessageBoxes().size(), 1u);
    EXPECT_TRUE(Audio().calls.empty()) << "neither the microphone nor the speaker changed";
    EXPECT_EQ(m_audio->GetSpkState(), CCFLAudio::kDevOn);
    EXPECT_TRUE(m_reportProbe->seen.empty());
    for (const std::string& sync : m_syncs) EXPECT_EQ(sync.find("wSpkState=1"), std::string::npos) << sync;
    const Strings ctrl = CtrlCalls();
    EXPECT_NE(std::find(ctrl.begin(), ctrl.end(), "SetDevState 1 1"), ctrl.end()) << "shown off again";
}

TEST_F(CFLAudioVolumeTest, OpeningFromTheControlRestoresTheDevice) {
    Start();
    Raise(m_ctrl, 0x10004, {}, {{"wMicState", 1}, {"wSpkState", 1}});
    // The codes for a device closed by the user: 4 for the microphone, 10 for the speaker. The
    // speaker's differs from the 12 sent for the system mute.
    EXPECT_EQ(m_devices->codes, (Strings{"30001 1 4", "30001 2 10"}));
    EXPECT_EQ(m_reportProbe->seen, (Strings{"0X8003D66", "0X8003D68"}));
    Forget();
    Raise(m_ctrl, 0x10004, {}, {{"wMicState", 0}, {"wSpkState", 0}});
    // The report ids come in pairs: 66 closes and 67 opens the microphone, 68 closes and 69 opens
    // the speaker.
    EXPECT_EQ(m_reportProbe->seen, (Strings{"0X8003D67", "0X8003D69"}));
    // Opening looks at the devices anew before it starts a stream, so the enumeration has to be
    // the first call.
    EXPECT_EQ(Audio().calls.front(), "EnumDevice");
    EXPECT_NE(std::find(Audio().calls.begin(), Audio().calls.end(), "StartDec"), Audio().calls.end());
    // Two changes from one bag are told in a single event 63 and not in two.
    EXPECT_NE(std::find(m_syncs.begin(), m_syncs.end(), "1 wMicState=0 wSpkState=0"), m_syncs.end());
}

TEST_F(CFLAudioVolumeTest, Event62FromTheFloatingToolbar) {
    Start();
    // A bag without the event's fields is refused, in contrast to source 2 below, which gets S_OK
    // and is ignored.
    EXPECT_EQ(Event(Evt_OnAudioDeviceEvent, Util::Data::NewData()), E_FAIL);
    CJMComPtr<IZKElement> spFloating = zk::sim::NewTypedElement(L"volumecontrol", L"VolumnCtrl");
    // Wraps a control's event in a bag of event 62: the source, the inner event number as a signed
    // integer, the control that raised it, and that control's own fields beside them.
    const auto event62 = [&](DWORD dwSource, DWORD dwEvent, std::initializer_list<std::pair<const char*, WORD>> words) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetDWord("dwSource", dwSource);
        spBag->SetInt("nEventId", static_cast<INT>(dwEvent));
        spBag->SetPtr("pEventSupporter", spFloating);
        for (const auto& [key, value] : words) spBag->SetWord(key, value);
        return Event(Evt_OnAudioDeviceEvent, spBag);
    };
    EXPECT_EQ(event62(2, 0x10004, {{"wMicState", 1}}), S_OK);
    EXPECT_TRUE(Audio().calls.empty()) << "source 2 is ignored";
    EXPECT_EQ(m_audio->GetMicState(), CCFLAudio::kDevOn);

    // The speaker is already on, so its 0 asks for no change. The microphone's 1 is the real
    // request.
    EXPECT_EQ(event62(1, 0x10004, {{"wMicState", 1}, {"wSpkState", 0}}), S_OK);
    EXPECT_EQ(Audio().calls.front(), "StopEnc");
    EXPECT_EQ(m_audio->GetMicState(), CCFLAudio::kDevOff);
    const Strings ctrl = CtrlCalls();
    EXPECT_NE(std::find(ctrl.begin(), ctrl.end(), "SetDevState 1 1"), ctrl.end()) << "this session's control follows";
    EXPECT_NE(std::find(ctrl.begin(), ctrl.end(), "SetDevState 0 0"), ctrl.end());
}

TEST_F(CFLAudioVolumeTest, TheLevelsTheMuteCheckAndTheEnergy) {
    Event(Evt_OnMainPanelBeCreated, Util::Data::NewData());
    Start();
    // Levels are 0 to 100 in the engine and 0 to 65535 on the control: 50 * 65535 / 100 gives
    // 32767 and 20 * 65535 / 100 gives 13107. The energy passes through unscaled.
    Audio().dwMicLevel = 50;
    Audio().dwSpkLevel = 20;
    Audio().dwMicEnergy = 777;
    Advance(CCFLAudio::kLevelsPeriodMs);
    Strings ctrl = CtrlCalls();
    EXPECT_NE(std::find(ctrl.begin(), ctrl.end(), "SetDynamicVolume 1 32767"), ctrl.end());
    EXPECT_NE(std::find(ctrl.begin(), ctrl.end(), "SetDynamicVolume 0 13107"), ctrl.end());
    EXPECT_NE(std::find(ctrl.begin(), ctrl.end(), "SetMicEnergy 777"), ctrl.end());
    // The microphone's level in 0..100, the speaker's in 0..65535, as they are written.
    EXPECT_NE(std::find(m_syncs.begin(), m_syncs.end(), "3 dwDynamicVolumn=50 bMic=1"), m_syncs.end());
    EXPECT_NE(std::find(m_syncs.begin(), m_syncs.end(), "3 dwDynamicVolumn=13107 bMic=0"), m_syncs.end());
    EXPECT_NE(std::find(m_syncs.begin(), m_syncs.end(), "5 dwMicEnergy=777"), m_syncs.end());

    // The microphone closed: its level shows 0, the speaker's goes on every 300 ms.
    Raise(m_ctrl, 0x10004, {}, {{"wMicState", 1}});
    Forget();
    Advance(CCFLAudio::kLevelsPeriodMs);
    ctrl = CtrlCalls();
    // The script's level is still 50, so the 0 comes from the logic. It is still written, so that
    // the meter falls and does not freeze at the last level.
    EXPECT_NE(std::find(ctrl.begin(), ctrl.end(), "SetDynamicVolume 1 0"), ctrl.end());
    EXPECT_NE(std::find(ctrl.begin(), ctrl.end(), "SetDynamicVolume 0 13107"), ctrl.end());
    EXPECT_EQ(std::find(ctrl.begin(), ctrl.end(), "SetMicEnergy 777"), ctrl.end()) << "the energy stopped";
}

TEST_F(CFLAudioVolumeTest, TheSystemMuteShowsOnTheControlAndIsAskedAfterThePanel) {
    Start();
    CJMComPtr<IJMData> spNotice = Util::Data::NewData();
    spNotice->SetBool("bMute", TRUE);
    EXPECT_EQ(m_audio->OnVolumeNotification(1, spNotice), S_OK);
    EXPECT_TRUE(m_syncs.empty()) << "only type 0 is the mute";
    EXPECT_EQ(m_audio->OnVolumeNotification(0, spNotice), S_OK);
    // The mute counts as a closed speaker without a click. The probe's own flag is still FALSE, so
    // the bSystemMute=1 below is taken from the notice.
    EXPECT_EQ(m_audio->GetSpkState(), CCFLAudio::kDevOff);
    EXPECT_NE(std::find(m_devices->codes.begin(), m_devices->codes.end(), "30001 2 12"), m_devices->codes.end());
    EXPECT_NE(std::find(m_syncs.begin(), m_syncs.end(), "1 wMicState=0 wSpkState=1 bSystemMute=1"), m_syncs.end());

    Forget();
    bool bAsked = false;
    // Plays a listener that takes over the mute question. The logic reads bHandle back from the
    // same bag after firing, as the log line shows.
    m_onSync = [&](IJMData* pData) {
        DWORD dwType = 0;
        pData->GetDWord("dwVolumeCtrlSyncType", &dwType);
        if (dwType == 4) {
            bAsked = true;
            pData->SetBool("bHandle", TRUE);
        }
    };
    Event(Evt_OnMainPanelBeCreated, Util::Data::NewData());
    // One millisecond short of the delay and then the last one, which pins the check at 2000 ms
    // after the panel.
    Advance(1999);
    EXPECT_FALSE(bAsked);
    Advance(1);
    EXPECT_TRUE(bAsked);
    EXPECT_TRUE(HasLog(L"Calyx|CCFLAudio", L"CheckSystemMute, bHandle[1]"));
    bAsked = false;
    // Twice the delay again: a repeating timer would have asked two more times.
    Advance(4000);
    EXPECT_FALSE(bAsked) << "once";
}

}  // namespace
