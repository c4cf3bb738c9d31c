// The floating toolbar over a shared screen on the manual clock: the share clock and its
// waiting start, the collapse after the pointer left, the two modes with the member panel's
// moves, the placement on the shared monitor, the encode mode and exit buttons; its volume
// control: the owner's answers, the pushed updates, the speaker-muted bubble.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ConfWindowCtrl.h"
#include "ReportRecorder.h"
#include "ToolbarServices.h"
#include "WindowFixture.h"
#include "calyx/AVDeviceState.h"
#include "calyx/AVDeviceStateSim.h"
#include "hearth/sim.h"
#include "win/DisplaySim.h"
#include "zk/ToolbarObjectsSim.h"

namespace {

using folio::test::CReportRecorder;

// The owner: every event of the window, in order, with a handler that may answer in the bag.
class COwner : public com::CComObjectRootEx, public IZKEventListener {
public:
    // Only the listener interface is exposed; the fixture registers this object for the numbered
    // events once the bar exists.
    FOLIO_COM_MAP(COwner, IZKEventListener)
    struct Raised {
        DWORD dwEvent = 0;
        CJMComPtr<IJMData> spBag;
    };
    std::vector<Raised> raised;
    // When empty, events are just recorded. A test that needs the bar's first questions answered
    // has to set this before Show, which is where they are raised.
    std::function<void(DWORD dwEvent, IJMData* pBag)> answer;
    HRESULT STDMETHODCALLTYPE OnZKEvent(DWORD dwEvent, IZKElement*, IJMData* pParam) override {
        // The answer is written into the same bag that the bar passed in, before the call returns,
        // so the bar can read it afterwards. The recorded entry refers to that bag and therefore
        // also contains the answers.
        if (answer) answer(dwEvent, pParam);
        raised.push_back({dwEvent, pParam});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnZKNameEvent(LPCWSTR, IZKElement*, IJMData*) override { return S_OK; }
    std::vector<DWORD> Numbers() const {
        std::vector<DWORD> out;
        for (const Raised& r : raised) out.push_back(r.dwEvent);
        return out;
    }
};

// Puts the services, strings, report recorder and owner in place before a test makes the bar,
// because the bar is created by the tests with or without a waiting start.
class CFTopToolbarWndTest : public folio::test::WindowFixture {
protected:
    CFTopToolbarWndTest() {
        host::OfferToolbarServices(Core());
        Core().RegisterService(com::IidOf<IAVDeviceStateMgr>(), calyx::sim::NewAVDeviceStateMgr());
        // The mute state lives outside the fixture. It is cleared here and again in the
        // destructor, so a test that mutes the speaker does not influence the next one.
        calyx::sim::SetSystemMute(FALSE);
        const std::string path = testing::TempDir() + "/toptoolbar-strings.txt";
        std::ofstream(path) << "Conference_Speaker_Mute=Speaker muted\nConference_Speaker_Mute_Link=Unmute\n";
        EXPECT_TRUE(hearth::sim::LoadStringTable(CoreGetPluginName().GetString(), path, nullptr));
        com::MakeObject(m_reports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_reports->GetUnknown());
        com::MakeObject(m_owner);
        m_frame = zk::sim::NewWin(L"ShareFrame");
    }
    ~CFTopToolbarWndTest() override {
        // The bar is destroyed and released before the bubbles, text widths, display and strings
        // are reset, so it does not work on with values that have been taken back.
        if (m_bar) m_bar->Destroy();
        m_bar = nullptr;
        zk::sim::ResetBubbles();
        zk::sim::ResetText();
        win::sim::ResetDisplay();
        calyx::sim::SetSystemMute(FALSE);
        hearth::sim::ClearStringTables();
    }

    // The bar made and created as the share frame makes it, its events heard.
    void MakeBar(BOOL bWaiting) {
        // The steps run in this order: make, Create with the bag, then listen. Events raised
        // during Create are not recorded. The panel's announcement is still heard because the bar
        // raises it in Show.
        m_bar = Make<ICFTopToolbarWnd>();
        ASSERT_TRUE(m_bar);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetBool("bIsWaitingFirstUserJoin", bWaiting);
        if (bWaiting) spBag->SetString("strWaitingWording", L"Waiting for Kim");
        ASSERT_EQ(m_bar->Create(m_frame, spBag), S_OK);
        CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_bar.p());
        // Subscribes to numbers 0 to 9; an event with a higher number would not reach the owner
        // and no test would see it.
        for (DWORD dwEvent = 0; dwEvent <= 9; ++dwEvent) spEvents->AddEventListener(dwEvent, m_owner);
    }
    CJMComPtr<IZKElement> Bar() const { return com::QueryTo<IZKElement>(m_bar.p()); }
    CJMComPtr<IZKElement> El(LPCWSTR name) const { return Find(m_bar, name); }
    std::wstring Text(LPCWSTR name) const { return zk::sim::StateOf(El(name)).text; }
    // The tests send 102 for the pointer coming onto the bar and 103 for its leaving.
    void Pointer(DWORD dwMsg) { zk::sim::SendMessage(Bar(), dwMsg, 0); }
    // The member panel the bar announced last (event 8).
    CJMComPtr<IZKElement> AnnouncedPanel() const {
        // Searches from the newest event backwards, so after an exit and a new Show it finds the
        // second panel. Entries without a bag or without "pCtrl" are passed over, and null is
        // returned if no panel was announced.
        for (auto it = m_owner->raised.rbegin(); it != m_owner->raised.rend(); ++it) {
            CJMComPtr<IUnknown> spCtrl;
            if (it->dwEvent == kTopToolbarWndEvt_PanelCreated && it->spBag && SUCCEEDED(it->spBag->GetPtr("pCtrl", &spCtrl)))
                return com::QueryTo<IZKElement>(spCtrl.p());
        }
        return nullptr;
    }
    // The list grows over the whole life of the control, so a test that wants the effect of one
    // step has to compare against the length before it or look at the last entry.
    std::vector<std::string> VolumeCalls() const { return zk::sim::ControlCallsOf(El(L"VolumnCtrl")); }
    static CJMComPtr<IJMData> Bag() { return Util::Data::NewData(); }

    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> m_reports;
    CJMComPtr<com::CComObjectNoLock<COwner>> m_owner;
    CJMComPtr<IZKWin> m_frame;
    CJMComPtr<ICFTopToolbarWnd> m_bar;
};

TEST_F(CFTopToolbarWndTest, TheShareClockShowsHoursMinutesAndSeconds) {
    MakeBar(FALSE);
    EXPECT_TRUE(zk::sim::StateOf(El(L"WaitingShareText")).hidden);
    EXPECT_FALSE(zk::sim::StateOf(El(L"SharingTextBig")).hidden);
    EXPECT_FALSE(zk::sim::StateOf(El(L"ShowTimeBig")).hidden);
    // 3724900 ms is 1 h (3600000), 2 min (120000), 4 s and 900 ms, and the text drops the
    // fraction: 01:02:04. Another 200 ms makes 3725100, which is 01:02:05.
    Advance(3724900);
    EXPECT_EQ(Text(L"ShowTimeBig"), L"01:02:04");
    Advance(200);
    EXPECT_EQ(Text(L"ShowTimeBig"), L"01:02:05");
    EXPECT_EQ(Text(L"ShowTimeSmall"), L"01:02:05");
}

TEST_F(CFTopToolbarWndTest, AWaitingStartHoldsTheClockAndTheCollapseUntilTheOwnerSays) {
    MakeBar(TRUE);
    ASSERT_EQ(m_bar->Show(TRUE), S_OK);
    // The panel is announced in Show, so the search for it has to come after that call.
    CJMComPtr<IZKElement> spPanel = AnnouncedPanel();
    ASSERT_TRUE(spPanel);
    COwner::Raised created;
    for (const COwner::Raised& r : m_owner->raised)
        if (r.dwEvent == kTopToolbarWndEvt_PanelCreated) created = r;
    ASSERT_TRUE(created.spBag);
    // The bag that announces the panel carries the waiting flag and wording given to Create, so
    // the panel can show the same waiting text.
    INT nType = 0;
    created.spBag->GetInt("nType", &nType);
    EXPECT_EQ(nType, 1);
    BOOL bWaiting = FALSE;
    created.spBag->GetBool("bIsWaitingFirstUserJoin", &bWaiting);
    CJMStringW strWording;
    Util::Data::GetJMDataStr(created.spBag, "strWaitingWording", strWording);
    EXPECT_TRUE(bWaiting);
    EXPECT_EQ(std::wstring(strWording.GetString()), L"Waiting for Kim");
    folio::test::EventRecorder panelEvents;
    panelEvents.Watch(spPanel, {kInfoPanelEvt_ClockStarted, kInfoPanelEvt_BigMode, kInfoPanelEvt_SmallMode});

    // The leave comes while the bar is waiting. 20000 ms is twice the usual collapse time, so an
    // armed timer would have fired by now.
    Pointer(103);
    Advance(20000);
    EXPECT_EQ(Text(L"ShowTimeBig"), L"") << "no clock yet";
    EXPECT_FALSE(zk::sim::StateOf(El(L"WaitingShareText")).hidden);
    // The -1 stands for a missing bar and fails the comparison; 0 means the big frame is not
    // hidden.
    EXPECT_EQ(m_bar.p() ? static_cast<int>(zk::sim::StateOf(El(L"BigModeFrame")).hidden) : -1, 0)
        << "no collapse on leave before the clock runs";

    // Notification 1 ends the waiting. It starts the clock, passes the start on to the panel and
    // arms the collapse, although the pointer left long before and does not leave again.
    ASSERT_EQ(m_bar->OnNotify(1, nullptr), S_OK);
    EXPECT_EQ(panelEvents.Numbers(), (std::vector<DWORD>{kInfoPanelEvt_ClockStarted}));
    // 9900 ms is just short of the limit, and the next 100 ms complete the 10 seconds counted from
    // the clock's start.
    Advance(9900);
    EXPECT_FALSE(zk::sim::StateOf(El(L"BigModeFrame")).hidden);
    Advance(100);
    EXPECT_TRUE(zk::sim::StateOf(El(L"BigModeFrame")).hidden) << "the clock's start arms the collapse";
    // The label shows the text of its last refresh, so at the 10 second mark it still reads nine.
    // A change of the refresh rhythm may move this value.
    EXPECT_EQ(Text(L"ShowTimeSmall"), L"00:00:09");
    EXPECT_EQ(zk::sim::ParentOf(spPanel).p(), El(L"MemberFrame").p());

    // Starting again does not continue the old count: 300 ms later the label reads zero seconds,
    // not ten.
    ASSERT_EQ(m_bar->OnNotify(1, nullptr), S_OK);
    Advance(300);
    EXPECT_EQ(Text(L"ShowTimeSmall"), L"00:00:00") << "a second start counts from zero again";
}

TEST_F(CFTopToolbarWndTest, ThePointerKeepsTheBarBigAndItsLeaveCollapsesItAfterTenSeconds) {
    MakeBar(FALSE);
    ASSERT_EQ(m_bar->Show(TRUE), S_OK);
    CJMComPtr<IZKElement> spPanel = AnnouncedPanel();
    folio::test::EventRecorder panelEvents;
    // Watching begins after Show, so the list holds only the mode changes that the pointer causes
    // below.
    panelEvents.Watch(spPanel, {kInfoPanelEvt_BigMode, kInfoPanelEvt_SmallMode});
    Pointer(102);
    Pointer(103);
    Advance(5000);
    // Coming back after 5000 ms cancels the pending collapse. The next 10000 ms bring the total to
    // 15000 since the leave, and the bar is still big.
    Pointer(102);
    Advance(10000);
    EXPECT_FALSE(zk::sim::StateOf(El(L"BigModeFrame")).hidden) << "re-entered within 10 s";
    SIZE size{};
    Bar()->GetSize(&size);
    EXPECT_EQ(size.cy, 64);
    EXPECT_EQ(size.cx, 404) << "the down panel's width";

    // This time nobody returns, so the full 10 seconds lead to small mode: the height halves from
    // 64 to 32, the width follows the small frame, and the panel moves from "TopToolsFrame" to
    // "MemberFrame".
    Pointer(103);
    Advance(10000);
    EXPECT_TRUE(zk::sim::StateOf(El(L"BigModeFrame")).hidden);
    EXPECT_FALSE(zk::sim::StateOf(El(L"SmallModeFrame")).hidden);
    Bar()->GetSize(&size);
    EXPECT_EQ(size.cy, 32);
    EXPECT_EQ(size.cx, 300) << "the small frame's width";
    EXPECT_EQ(zk::sim::ParentOf(spPanel).p(), El(L"MemberFrame").p());

    // The first message restores big mode and moves the panel back. The second finds that mode
    // already set, so the panel hears one small and one big event and not a second big one.
    Pointer(102);
    Pointer(102);
    EXPECT_EQ(zk::sim::ParentOf(spPanel).p(), El(L"TopToolsFrame").p());
    EXPECT_EQ(panelEvents.Numbers(), (std::vector<DWORD>{kInfoPanelEvt_SmallMode, kInfoPanelEvt_BigMode}))
        << "the second big mode in a row does nothing";
    EXPECT_TRUE(HasLog(L"CCFTopToolbarWnd", L"CCFTopToolbarWnd::ChangeMode, Delete child in pTopToolsFrame."));
}

TEST_F(CFTopToolbarWndTest, WithoutAFrameForThePanelTheModeStays) {
    MakeBar(FALSE);
    ASSERT_EQ(m_bar->Show(TRUE), S_OK);
    // Takes away the frame that small mode would move the panel into, while the bar itself is
    // still in big mode.
    El(L"MemberFrame")->Destroy();
    CJMComPtr<IZKElement> spPanel = AnnouncedPanel();
    Pointer(103);
    Advance(10000);
    // The frames are switched before the panel's move is tried. When the target is missing, the
    // panel stays where it was and the recorded mode remains 1.
    EXPECT_TRUE(zk::sim::StateOf(El(L"BigModeFrame")).hidden) << "the frames changed already";
    EXPECT_EQ(zk::sim::ParentOf(spPanel).p(), El(L"TopToolsFrame").p());
    // Because the mode is still recorded as 1, asking for big mode counts as no change, and the
    // big frame stays hidden.
    Pointer(102);
    EXPECT_TRUE(zk::sim::StateOf(El(L"BigModeFrame")).hidden) << "mode 1 was kept: no change to do";
}

TEST_F(CFTopToolbarWndTest, TheBarStandsAtTheTopOfTheSharedMonitorsWorkArea) {
    // The two monitors have different origins and work areas, so placing the bar by the wrong
    // monitor, or by the whole monitor instead of its work area, gives other coordinates.
    win::sim::Monitor first;
    first.rcMonitor = {0, 0, 1920, 1080};
    first.rcWork = {0, 0, 1920, 1040};
    win::sim::Monitor second;
    second.rcMonitor = {1920, 0, 3840, 1200};
    second.rcWork = {1920, 40, 3840, 1200};
    win::sim::SetMonitors({first, second});
    zk::sim::SetDPIScale(150);
    MakeBar(FALSE);
    ASSERT_EQ(m_bar->Show(TRUE), S_OK);
    // This rectangle lies entirely on the second monitor, which starts at x 1920, so that
    // monitor's work area has to be chosen.
    RECT rcShare{2000, 100, 2400, 500};
    ASSERT_EQ(m_bar->SetShareRect(&rcShare), S_OK);
    SIZE size{};
    Bar()->GetSize(&size);
    // The unscaled height of big mode is 64, and at 150 percent that becomes 96.
    EXPECT_EQ(size.cy, 96) << "twice 32, scaled";
    const zk::sim::WindowState state = zk::sim::WindowStateOf(Bar());
    // The bar is centred between the work area's edges. Their middle is 2880, so a bar 600 wide
    // would start at 2580.
    EXPECT_EQ(state.rect.left, (1920 + 3840 - size.cx) / 2);
    // The work area starts at 40 and the bar stands 7 above that, at 33. The 7 is not multiplied
    // by the 150 percent scale.
    EXPECT_EQ(state.rect.top, 40 - 7);
    EXPECT_TRUE(state.movedUnscaled);
    EXPECT_EQ(state.showCommand, 5);

    ASSERT_EQ(m_bar->Show(FALSE), S_OK);
    EXPECT_EQ(zk::sim::WindowStateOf(Bar()).showCommand, 0);
}

TEST_F(CFTopToolbarWndTest, EncodeModeTogglesAndExitMakesTheNextShowBuildANewPanel) {
    MakeBar(FALSE);
    ASSERT_EQ(m_bar->Show(TRUE), S_OK);
    CJMComPtr<IZKElement> spFirst = AnnouncedPanel();
    ASSERT_TRUE(spFirst);
    m_owner->raised.clear();

    // The event carries the value before the click, while the button's face already shows the new
    // one: the first click sends 0 and sets face 1, the second sends 1 and sets face 0.
    ASSERT_TRUE(zk::sim::Click(El(L"EncModeBtn")));
    EXPECT_EQ(zk::sim::StateOf(El(L"EncModeBtn")).face, 1);
    ASSERT_TRUE(zk::sim::Click(El(L"EncModeBtn")));
    EXPECT_EQ(zk::sim::StateOf(El(L"EncModeBtn")).face, 0);
    ASSERT_EQ(m_owner->Numbers(), (std::vector<DWORD>{kTopToolbarWndEvt_EncodeMode, kTopToolbarWndEvt_EncodeMode}));
    // Starting at 9 keeps a value that was not filled in from passing for one of the two expected
    // modes.
    DWORD dwFirst = 9, dwSecond = 9;
    m_owner->raised[0].spBag->GetDWord("strEncodeMode", &dwFirst);
    m_owner->raised[1].spBag->GetDWord("strEncodeMode", &dwSecond);
    EXPECT_EQ(dwFirst, 0u);
    EXPECT_EQ(dwSecond, 1u);

    m_owner->raised.clear();
    // A repeated Show may ask the owner for the volume again but must not announce another panel,
    // which is why an empty list and a leading volume event are both accepted.
    ASSERT_EQ(m_bar->Show(TRUE), S_OK);
    EXPECT_TRUE(m_owner->raised.empty() || m_owner->raised[0].dwEvent == kTopToolbarWndEvt_Volume)
        << "no second panel while the first stands";
    // Exit is raised as the last event and without a bag. After it the bar no longer counts the
    // old panel as present, so the following Show builds a new one.
    ASSERT_TRUE(zk::sim::Click(El(L"ExitBtn")));
    ASSERT_FALSE(m_owner->raised.empty());
    EXPECT_EQ(m_owner->raised.back().dwEvent, kTopToolbarWndEvt_Exit);
    EXPECT_FALSE(m_owner->raised.back().spBag);
    ASSERT_EQ(m_bar->Show(TRUE), S_OK);
    CJMComPtr<IZKElement> spSecond = AnnouncedPanel();
    ASSERT_TRUE(spSecond);
    // spFirst still holds the old panel, so its address cannot be reused and different pointers
    // really mean different objects.
    EXPECT_NE(spSecond.p(), spFirst.p());
    EXPECT_EQ(zk::sim::ChildrenOf(El(L"TopToolsFrame")).size(), 1u) << "the old panel went";
}

TEST_F(CFTopToolbarWndTest, TheOwnersAnswersSetTheVolumeControl) {
    // Set before the bar is made, because the questions come with Show. The bar asks by
    // "nEventId": 0x10002 for the mute flag and device states, 0x10001 for the volumes. The
    // answers go back in the same bag.
    m_owner->answer = [](DWORD dwEvent, IJMData* pBag) {
        if (dwEvent != kTopToolbarWndEvt_Volume || pBag == nullptr) return;
        INT nId = 0;
        pBag->GetInt("nEventId", &nId);
        if (nId == 0x10002) {
            pBag->SetBool("bSystemMute", TRUE);
            pBag->SetWord("wSpkState", 0);
            pBag->SetWord("wMicState", 1);
        } else if (nId == 0x10001) {
            pBag->SetDWord("dwMicVol", 1000);
            pBag->SetDWord("dwSpkVol", 2000);
        }
    };
    MakeBar(FALSE);
    ASSERT_EQ(m_bar->Show(TRUE), S_OK);
    // Device 0 is the speaker and 1 the microphone, as the answered values show. The states are
    // set first. The microphone's 1000 is passed on, while the speaker's 2000 is dropped because
    // the owner reported the system as muted.
    EXPECT_EQ(VolumeCalls(), (std::vector<std::string>{"InitCtrl 0", "SetDevState 0 0", "SetDevState 1 1",
                                                       "SetVolume 1 1000"}))
        << "muted: no speaker volume";
    EXPECT_EQ(zk::sim::AttributeOf(El(L"VolumnCtrl"), L"spkStyle"), L"") << "the empty look";
    std::vector<DWORD> asked;
    for (const COwner::Raised& r : m_owner->raised) {
        INT nId = 0;
        DWORD dwSource = 0;
        CJMComPtr<IUnknown> spSupporter;
        // The panel announcement is in the list too, so the other events are skipped before the
        // bag is read.
        if (r.dwEvent != kTopToolbarWndEvt_Volume) continue;
        r.spBag->GetInt("nEventId", &nId);
        r.spBag->GetDWord("dwSource", &dwSource);
        r.spBag->GetPtr("pEventSupporter", &spSupporter);
        EXPECT_EQ(dwSource, 1u);
        EXPECT_TRUE(spSupporter);
        asked.push_back(static_cast<DWORD>(nId));
    }
    // The states are asked before the volumes, so the mute flag is known when the speaker volume
    // arrives.
    EXPECT_EQ(asked, (std::vector<DWORD>{0x10002, 0x10001}));

    // The new handler answers each volume question with 4321. The event fired at the control
    // brings an empty bag, so the volume that reaches the control can only come from the owner.
    m_owner->answer = [](DWORD dwEvent, IJMData* pBag) {
        if (dwEvent == kTopToolbarWndEvt_Volume && pBag != nullptr) pBag->SetDWord("dwSpkVol", 4321);
    };
    zk::sim::FireEvent(El(L"VolumnCtrl"), 0x10003, Bag());
    EXPECT_EQ(VolumeCalls().back(), "SetVolume 0 4321") << "a slider move takes the owner's speaker volume";
}

TEST_F(CFTopToolbarWndTest, PushedUpdatesBySubType) {
    MakeBar(FALSE);
    // Each case gives the bag's content, the control calls expected from it and the speaker look,
    // where a null look means that it is not checked.
    struct Case {
        const char* name;
        std::function<void(IJMData*)> fill;
        std::vector<std::string> calls;
        const wchar_t* spkStyle;
    };
    const Case cases[] = {
        {"1: states and look",
         [](IJMData* p) {
             p->SetWord("wMicState", 2);
             p->SetWord("wSpkState", 1);
         },
         {"SetDevState 1 2", "SetDevState 0 1"}, L"com.carvelo.calyx:ShareScreen_Volumn_SpkButton"},
        {"2: volumes from percent",
         [](IJMData* p) {
             // Percent values are scaled to 65535 and the fraction is dropped: 50 gives 32767 from
             // 32767.5, and 100 gives 65535.
             p->SetDWord("dwMicLogicVol", 50);
             p->SetDWord("dwSpkLogicVol", 100);
         },
         {"SetVolume 1 32767", "SetVolume 0 65535"}, nullptr},
        {"3: the microphone's level", [](IJMData* p) {
             p->SetBool("bMic", 1);
             // The level uses the same scale: 10 percent of 65535 is 6553.5, passed on as 6553.
             p->SetDWord("dwDynamicVolumn", 10);
         },
         {"SetDynamicVolume 1 6553"}, nullptr},
        {"3 with bMic 0 changes nothing", [](IJMData* p) {
             // The bag has the same level as the case before, so the flag alone decides that no
             // call follows.
             p->SetBool("bMic", 0);
             p->SetDWord("dwDynamicVolumn", 10);
         },
         {}, nullptr},
        {"5: the energy", [](IJMData* p) { p->SetDWord("dwMicEnergy", 77); }, {"SetMicEnergy 77"}, nullptr},
        {"other: nothing", [](IJMData*) {}, {}, nullptr},
    };
    // Matched to the cases by position, so a new case needs its type at the same index. Type 3
    // stands twice for the two values of "bMic", and 9 is a number without an effect.
    const DWORD types[] = {1, 2, 3, 3, 5, 9};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The call list is cumulative. Remembering its length lets the comparison below look only
        // at the calls this update added, which may be none.
        const std::size_t before = VolumeCalls().size();
        CJMComPtr<IJMData> spBag = Bag();
        spBag->SetDWord("dwVolumeCtrlSyncType", types[i]);
        cases[i].fill(spBag);
        ASSERT_EQ(m_bar->OnNotify(2, spBag), S_OK);
        const std::vector<std::string> all = VolumeCalls();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), cases[i].calls)
            << cases[i].name;
        if (cases[i].spkStyle != nullptr) {
            EXPECT_EQ(zk::sim::AttributeOf(El(L"VolumnCtrl"), L"spkStyle"), cases[i].spkStyle) << cases[i].name;
        }
    }
    // Type 4 is checked apart from the table because its result is not a call on the control: it
    // sets "bHandle" in the bag for the sender and opens a bubble. The system mute is off here, so
    // the push itself is enough to show it.
    CJMComPtr<IJMData> spFour = Bag();
    spFour->SetDWord("dwVolumeCtrlSyncType", 4);
    ASSERT_EQ(m_bar->OnNotify(2, spFour), S_OK);
    BOOL bHandle = FALSE;
    spFour->GetBool("bHandle", &bHandle);
    EXPECT_TRUE(bHandle);
    ASSERT_EQ(zk::sim::OpenBubbles().size(), 1u) << "4: the speaker-muted bubble";
    EXPECT_EQ(zk::sim::OpenBubbles()[0].interval, 60000);
}

TEST_F(CFTopToolbarWndTest, TheSpeakerPanelWhileMutedShowsOneBubbleWhoseLinkRestoresTheSpeaker) {
    MakeBar(FALSE);
    ASSERT_EQ(m_bar->Show(TRUE), S_OK);
    // Plays the control's event for an opened panel. "bMicPanel" set to FALSE means the speaker's
    // panel; without the flag the bag says nothing about which panel it is.
    auto speakerPanel = [&](bool withFlag) {
        CJMComPtr<IJMData> spBag = Bag();
        if (withFlag) spBag->SetBool("bMicPanel", FALSE);
        zk::sim::FireEvent(El(L"VolumnCtrl"), 0x10006, spBag);
    };
    speakerPanel(true);
    EXPECT_TRUE(zk::sim::OpenBubbles().empty()) << "the speaker is not muted";

    calyx::sim::SetSystemMute(TRUE);
    // The speaker is muted by now, so the missing flag alone holds the bubble back: an absent
    // value is not taken as FALSE.
    speakerPanel(false);
    EXPECT_TRUE(zk::sim::OpenBubbles().empty()) << "no \"bMicPanel\": no bubble";
    // The second request meets a bubble that is still open. It adds neither another bubble nor
    // another report, as the single entry in the report list shows.
    speakerPanel(true);
    speakerPanel(true);
    ASSERT_EQ(zk::sim::OpenBubbles().size(), 1u) << "one at a time";
    const zk::sim::BubbleState bubble = zk::sim::OpenBubbles()[0];
    RECT rcVolume{};
    El(L"VolumnCtrl")->GetRect(&rcVolume);
    // The bubble hangs from the lower edge of the volume control, 52 to the right of its left
    // edge.
    EXPECT_EQ(bubble.x, rcVolume.left + 52);
    EXPECT_EQ(bubble.y, rcVolume.bottom);
    EXPECT_EQ(bubble.arrow, L"TOPRIGHT");
    EXPECT_EQ(m_reports->reports, (std::vector<std::wstring>{L"0X8005161"}));

    Advance(60000);  // it closes by itself
    EXPECT_TRUE(zk::sim::OpenBubbles().empty());
    speakerPanel(true);
    ASSERT_EQ(zk::sim::OpenBubbles().size(), 1u) << "closed: the next request shows one again";

    // The link does three things: it closes the bubble, lifts the system mute and sends its own
    // report, different from the one for showing.
    ASSERT_TRUE(zk::sim::ClickLink(zk::sim::FindElement(zk::sim::OpenBubbles()[0].element, L"BubExtText"), L"OpeLink"));
    EXPECT_TRUE(zk::sim::OpenBubbles().empty());
    EXPECT_FALSE(calyx::sim::SystemMute()) << "the link restored the speaker";
    EXPECT_EQ(m_reports->reports.back(), L"0X8005163");

    speakerPanel(true);
    EXPECT_TRUE(zk::sim::OpenBubbles().empty()) << "not muted any more";
    calyx::sim::SetSystemMute(TRUE);
    // Bringing the pointer onto the bar first means that the leave below arms a fresh collapse. It
    // fires after 10000 ms, well before the bubble's own 60000, so the closing comes from the
    // change to small mode.
    Pointer(102);
    speakerPanel(true);
    ASSERT_EQ(zk::sim::OpenBubbles().size(), 1u);
    Pointer(103);
    Advance(10000);
    EXPECT_TRUE(zk::sim::OpenBubbles().empty()) << "the small mode closes it";
}

TEST_F(CFTopToolbarWndTest, ABlankMeasuredZeroWideShowsNoBubble) {
    MakeBar(FALSE);
    // Muting the speaker and sending the flag meet the other conditions for a bubble, so only the
    // zero width of the blank can hold it back. The missing report shows that it stops before
    // anything is counted.
    calyx::sim::SetSystemMute(TRUE);
    // The width is replaced for the text measuring as a whole; the destructor's ResetText takes it
    // back for the next test.
    zk::sim::SetCharWidth(L' ', 0);
    CJMComPtr<IJMData> spBag = Bag();
    spBag->SetBool("bMicPanel", FALSE);
    zk::sim::FireEvent(El(L"VolumnCtrl"), 0x10006, spBag);
    EXPECT_TRUE(zk::sim::OpenBubbles().empty());
    EXPECT_TRUE(m_reports->reports.empty());
}

}  // namespace
