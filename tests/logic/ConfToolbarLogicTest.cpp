// The conference toolbar logic over a scripted session, the host's toolbar and main control
// stand-ins: the toolbar's creation and loss, the network state, the layout by panel mode,
// the share buttons by sharer and view count, full screen, and the buttons' actions (going
// back, ending the conference, the camera, the shares, the split view).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "MainWinFakes.h"
#include "LastConfStatus.h"
#include "ClassAliases.h"
#include "VideoAreaSteps.h"
#include "ScriptedSession.h"
#include "ShareFakes.h"
#include "VideoCtrlFakes.h"
#include "base/HostAccess.h"
#include "calyx/AVDeviceState.h"
#include "calyx/AVDeviceStateSim.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "keelson/DiscussMgr.h"
#include "keelson/GroupMgr.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"
#include "logic/toolbar/ConfToolbarLogic.h"
#include "tiller/MsgTipSim.h"
#include "vovido/MessageBox.h"
#include "vovido/MessageBoxSim.h"
#include "zk/sim.h"

namespace {

using namespace folio::test;

// The test's own account. The simulated manager is told this number, so an event carrying it as
// sharer means the own share, and kOther then stands for a different member.
constexpr DWORD kSelf = 10001;
constexpr DWORD kGroup = 30001;
constexpr DWORD kOther = 20002;

class ConfToolbarLogicTest : public folio::testkit::HostFixture {
public:
    // The simulators are free functions whose state lives outside the fixture, so what an earlier
    // test left is cleared here, before the logic exists and can read it.
    ConfToolbarLogicTest() : m_scripted(&m_world) {
        keelson::sim::Reset();
        keelson::sim::ResetHostMgrs();
        keelson::sim::SetSelfUin(kSelf);
        keelson::sim::ClearDataReports();
        calyx::sim::ClearDeviceStates();
        vovido::sim::ClearMessageBoxes();
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        Core().SetPluginName(L"Folio");
        folio::testkit::AddWindowClassAliases(Core());
        folio::testkit::OfferMainWinFakes(Core());
        Core().AddClassAlias(com::IidOf<IJMCFToolbar>(), CLSID_JMCFToolbar);
        // These services have to be registered before the logic is asked for a toolbar, because
        // the tests expect camera reports, group rights and kickouts to pass through them.
        Core().RegisterService(com::IidOf<IAVDeviceStateMgr>(), calyx::sim::NewAVDeviceStateMgr());
        Core().RegisterService(com::IidOf<GroupMgr>(), keelson::sim::NewGroupMgr());
        Core().RegisterService(com::IidOf<IConfService>(), m_service->GetUnknown());
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_reports->GetUnknown());
        m_script->hasNetworkStat = true;
        // The engine stays tied to this script object, so a later write such as
        // m_script->wUpLossRate = 500 shows in the next reading without building a new engine.
        m_world.avLogic = EngineOf(m_script);
        m_world.pGlobalInfo = &m_global;
        m_world.dwUin = kGroup;
        // A start that is not a video start; tests that need the other kind set 2 before asking
        // for the toolbar.
        m_world.dwStartType = 1;
        // Turns each raised event into one comparable text: the number, then the known fields the
        // bag really holds. Event 69 with splitView FALSE becomes "69 splitView=0"; an event
        // without a bag leaves the bare number.
        m_world.onFired = [this](LONG nEvent, IJMData* pData) {
            std::string text = std::to_string(nEvent);
            INT nEnterType = -1;
            // Shared by the two reads below; it is printed just after a read that succeeded, so a
            // value left from the first read cannot appear under the second name.
            BOOL b = -1;
            if (pData != nullptr && SUCCEEDED(pData->GetInt("nEnterType", &nEnterType)))
                text += " nEnterType=" + std::to_string(nEnterType);
            if (pData != nullptr && SUCCEEDED(pData->GetBool("splitView", &b))) text += " splitView=" + std::to_string(b);
            if (pData != nullptr && SUCCEEDED(pData->GetBool("bStartOrStopVideo", &b))) text += " video=" + std::to_string(b);
            m_raised.push_back(text);
        };
        // The map is keyed by interface id, which is how the logic reaches its neighbours. A fake
        // missing here would leave the matching button without anything to act on.
        m_world.logics[com::IidOf<IConfMainPanelLogic>()] = m_panelLogic->GetUnknown();
        m_world.logics[com::IidOf<IConfToolbarMgrLogic>()] = m_mgr->GetUnknown();
        m_world.logics[com::IidOf<IConfMainLogic>()] = m_main->GetUnknown();
        m_world.logics[com::IidOf<IConfAudioLogic>()] = m_audio->GetUnknown();
        com::MakeObject(m_logic);
        // The owner is set last, when the world is already filled, so whatever the logic looks up
        // on attaching is there.
        m_logic->SetOwner(m_scripted.Owner());
    }
    // The logic is detached and released before the world's map is emptied and the core shut down,
    // since it works through both. The test on m_logic is needed because one test has already let
    // it go.
    ~ConfToolbarLogicTest() override {
        if (m_logic) m_logic->SetOwner(nullptr);
        m_logic = nullptr;
        m_world.logics.clear();
        Core().Shutdown();
        // A handler set by a test captures the fixture by pointer, so it must be gone before the
        // fixture's memory is.
        vovido::sim::SetMessageBoxHandler(nullptr);
        vovido::sim::ClearMessageBoxes();
        zk::sim::ResetElements();
        keelson::sim::ResetHostMgrs();
    }

    // Builds a new window and panel and replaces the old ones, so a test may call it again after
    // ResetElements. Run by the framework, a failed assertion here skips the test body; called by
    // hand, it merely leaves this function.
    void SetUp() override {
        m_chatWin = zk::sim::NewWin(L"ChatWin");
        m_panel = NewPanelFake(m_chatWin, kGroup, 3);
        ASSERT_TRUE(m_panel);
        m_world.control = m_panel.p();
    }

    // The toolbar in the panel's "ToolBar" frame.
    CJMComPtr<IJMCFToolbar> Toolbar() {
        // Besides the first creation, a call on a standing toolbar returns the same object and
        // brings its layout up to date, which the layout test uses. The check is an EXPECT because
        // a function that returns a value cannot use ASSERT; callers test the pointer themselves.
        CJMComPtr<IJMCFToolbar> spToolbar;
        EXPECT_EQ(m_logic->GetToolbar(zk::sim::FindInOpenWindows(L"ToolBar"), &spToolbar), S_OK);
        return spToolbar;
    }
    CJMComPtr<IZKElement> Button(LPCWSTR pszName) { return zk::sim::FindInOpenWindows(pszName); }
    zk::sim::ElementState State(LPCWSTR pszName) { return zk::sim::StateOf(Button(pszName)); }
    // View numbers run on from m_nViews, so a second call never reuses one: 16 views on an empty
    // panel are 50000 to 50015. Whoever removes views has to count m_nViews down from the end in
    // step.
    void AddViews(DWORD nCount) {
        for (DWORD i = 0; i < nCount; ++i) ASSERT_TRUE(host::AddLayoutVideo(Core(), m_panel, 50000 + m_nViews++, 2));
    }
    // Tells the logic directly who shares, as the session would; 0 means that nobody does.
    void Sharer(ULONGLONG u64Uin) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetUInt64("ul64Arg1", u64Uin);
        m_logic->OnEvent(Evt_OnShareUinChanged, spBag);
    }

    // Must stand before m_scripted, which takes its address in the constructor. Members are
    // destroyed in reverse order, so the world also outlives the session built on it.
    World m_world;
    tagConfGlobalInfo m_global;
    ScriptedSession m_scripted;
    std::shared_ptr<calyx::sim::AVGSessionScript> m_script = std::make_shared<calyx::sim::AVGSessionScript>();
    CJMComPtr<com::CComObject<CConfToolbarLogic>> m_logic;
    CJMComPtr<com::CComObjectNoLock<CPanelLogic>> m_panelLogic = MakeFake<CPanelLogic>();
    CJMComPtr<com::CComObjectNoLock<CShareStateLogic>> m_mgr = MakeFake<CShareStateLogic>();
    CJMComPtr<com::CComObjectNoLock<CMainLogicRecorder>> m_main = MakeFake<CMainLogicRecorder>();
    CJMComPtr<com::CComObjectNoLock<CAudioBanLogic>> m_audio = MakeFake<CAudioBanLogic>();
    CJMComPtr<com::CComObjectNoLock<CSessionService>> m_service = MakeFake<CSessionService>();
    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> m_reports = MakeFake<CReportRecorder>();
    CJMComPtr<IJMCFMainWinCtrl> m_panel;
    CJMComPtr<IZKWin> m_chatWin;
    std::vector<std::string> m_raised;
    // How many views AddViews has put in the layout, and with that the offset of the next view
    // number.
    DWORD m_nViews = 0;
};

TEST_F(ConfToolbarLogicTest, TheToolbarIsMadeOnceAndAgainAfterItWentAway) {
    CJMComPtr<IJMCFToolbar> spExisting;
    // Asking for the existing toolbar never makes one, so before the first GetToolbar it fails.
    EXPECT_EQ(m_logic->GetExistingToolbar(&spExisting), E_FAIL);
    CJMComPtr<IJMCFToolbar> spToolbar = Toolbar();
    ASSERT_TRUE(spToolbar);
    EXPECT_EQ(State(L"CFToolbar").parentName, L"ToolBar");
    EXPECT_EQ(zk::sim::ControlCallsOf(Button(L"ComboNetState")), std::vector<std::string>{"SetUin 30001 0"});
    EXPECT_EQ(zk::sim::ControlCallsOf(Button(L"VolumnCtrl")), std::vector<std::string>{"SetUin 30001 0"});
    EXPECT_EQ(calyx::sim::DeviceStates(), std::vector<std::string>{"30001 3 14 0"}) << "not a video start";
    EXPECT_EQ(Toolbar().p(), spToolbar.p());
    ASSERT_EQ(m_logic->GetExistingToolbar(&spExisting), S_OK);
    EXPECT_EQ(spExisting.p(), spToolbar.p());
    EXPECT_EQ(m_logic->GetExistingToolbar(nullptr), E_FAIL);
    EXPECT_EQ(m_logic->Reserved(), E_NOTIMPL);

    // Every second the network state; the panel's end stops it.
    calyx::sim::ClearDeviceStates();
    // The loss rate comes out a hundredfold in the report: 500 up gives "30001 8 50000 0", and the
    // untouched down rate gives the line with 9 and 0.
    m_script->wUpLossRate = 500;
    Advance(1000);
    EXPECT_EQ(calyx::sim::DeviceStates(), (std::vector<std::string>{"30001 8 50000 0", "30001 9 0 0"}));
    m_logic->OnEvent(Evt_OnMainPanelDestroy, nullptr);
    // Three more rounds would add six reports to the two above, so an unchanged count shows that
    // the timer has stopped.
    Advance(3000);
    EXPECT_EQ(calyx::sim::DeviceStates().size(), 2u);

    // The toolbar's destruction drops it; the next request makes another.
    spExisting = nullptr;
    // Destroy is called while the test still holds a reference, so it is the destruction itself,
    // not the last release, that makes the logic forget the toolbar.
    spToolbar->Destroy();
    spToolbar = nullptr;
    EXPECT_EQ(m_logic->GetExistingToolbar(&spExisting), E_FAIL);
    m_world.dwStartType = 2;
    calyx::sim::ClearDeviceStates();
    ASSERT_TRUE(Toolbar());
    EXPECT_TRUE(calyx::sim::DeviceStates().empty()) << "a video start reports no camera code";
}

// Records the settings the toolbar makes on the end button's host object.
class CEndButtonRecorder : public com::CComObjectRootEx, public IZKEndButtonObject {
public:
    FOLIO_COM_MAP(CEndButtonRecorder, IZKEndButtonObject)
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    HRESULT STDMETHODCALLTYPE SetSetting1(INT n) override { return Note(1, n); }
    HRESULT STDMETHODCALLTYPE SetSetting2(INT n) override { return Note(2, n); }
    HRESULT STDMETHODCALLTYPE SetSetting3(INT n) override { return Note(3, n); }
    HRESULT STDMETHODCALLTYPE SetSetting4(INT n) override { return Note(4, n); }
    HRESULT STDMETHODCALLTYPE SetSetting5(INT n) override { return Note(5, n); }
    HRESULT STDMETHODCALLTYPE SetSetting6(INT n) override { return Note(6, n); }

private:
    // Writes setting number and value in one text, so that a single comparison covers the values,
    // their order and a setting made twice: SetSetting3(3) becomes "3=3".
    static HRESULT Note(int nIndex, INT nValue) {
        Calls().push_back(std::to_string(nIndex) + "=" + std::to_string(nValue));
        return S_OK;
    }
};

TEST_F(ConfToolbarLogicTest, TheEndButtonGetsTheHostObjectWithItsSixSettingsOncePerToolbar) {
    CEndButtonRecorder::Calls().clear();
    // Without the host's object the toolbar is made all the same.
    ASSERT_TRUE(Toolbar());
    EXPECT_TRUE(CEndButtonRecorder::Calls().empty());
    Toolbar()->Destroy();

    // The local pointer gives up its reference when the lambda returns; the one that
    // QueryInterface adds is what the caller keeps. A failed creation is passed on and nothing is
    // written to out.
    Core().RegisterObjectFactory(com::IidOf<IZKEndButtonObject>(), [](REFIID riid, void** out) -> HRESULT {
        CJMComPtr<com::CComObjectNoLock<CEndButtonRecorder>> sp;
        const HRESULT hr = com::MakeObject(sp);
        return FAILED(hr) ? hr : sp->QueryInterface(riid, out);
    });
    const std::vector<std::string> settings{"1=-1", "2=1", "3=3", "4=3", "5=0", "6=1"};
    ASSERT_TRUE(Toolbar());
    EXPECT_EQ(CEndButtonRecorder::Calls(), settings) << "in this order";
    ASSERT_TRUE(Toolbar());
    EXPECT_EQ(CEndButtonRecorder::Calls(), settings) << "the toolbar kept is not configured again";
    Toolbar()->Destroy();
    ASSERT_TRUE(Toolbar());
    // Six settings for each of the two toolbars made since the factory was registered, so 12 in
    // all; the request that found a standing toolbar added none.
    EXPECT_EQ(CEndButtonRecorder::Calls().size(), 2 * settings.size()) << "a new toolbar, a new object";
}

// The table checks the pure calculation first, then the same loss travels through the control.
TEST_F(ConfToolbarLogicTest, NetworkLevelFromTheWorseLossRate) {
    // The higher of the two rates decides: 1500/500 gives 3 just as 0/1500 does, while 500 alone
    // would give 5. The case of 60000 does not fit a signed 16-bit number, so it would expose a
    // conversion that turns a heavy loss negative.
    const struct {
        WORD up, down;
        INT level;
    } cases[] = {{2600, 0, 0}, {500, 0, 5}, {0, 1500, 3}, {1500, 500, 3}, {0, 0, 5}, {10000, 0, 0}, {2000, 0, 2}, {60000, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.up) + "/" + std::to_string(c.down));
        EXPECT_EQ(CConfToolbarLogic::NetLevelOfLoss(c.up, c.down), c.level);
    }
    ASSERT_TRUE(Toolbar());
    m_script->wDownLossRate = 1500;
    // The state is applied with the event itself, without waiting for the timer: no time has been
    // advanced when the calls are read.
    m_logic->OnEvent(Evt_OnMainPanelBeCreated, nullptr);
    EXPECT_FALSE(State(L"ComboNetState").hidden);
    auto calls = zk::sim::ControlCallsOf(Button(L"ComboNetState"));
    // The control is not given the level as it stands: a down loss of 1500 is level 3 in the table
    // above, yet 9 is sent.
    EXPECT_EQ(calls, (std::vector<std::string>{"SetUin 30001 0", "SetShowMode 1", "SetNetLevel 9"}));
    // Without statistics nothing changes.
    m_script->hasNetworkStat = false;
    // One more timer round runs here, and the three earlier calls must remain the last ones.
    Advance(1000);
    EXPECT_EQ(zk::sim::ControlCallsOf(Button(L"ComboNetState")).size(), 3u);
}

TEST_F(ConfToolbarLogicTest, LayoutByPanelModeAppliedOncePerMode) {
    // The layout shows the end button to an administrator, so without this right the two main
    // panel cases would find it hidden.
    keelson::sim::SetGroupMember(kGroup, kSelf, true, false);
    const struct {
        const char* name;
        BOOL mainPanel, ownWindow;
        bool goBackHidden, endHidden, screenHidden, switchHidden;
        std::wstring cameraStyle, volumeMargins;
    } cases[] = {
        {"chat window", FALSE, FALSE, true, true, true, true, L"com.carvelo.calyx:CF_Sidebar_VideoBtn", L"20,50"},
        {"main panel in the chat", TRUE, FALSE, false, false, true, false,
         L"com.carvelo.calyx:CFShareOpenCameraBtn_White", L"30,60"},
        {"main panel in its own window", TRUE, TRUE, false, false, false, false,
         L"com.carvelo.calyx:CFShareOpenCameraBtn_White", L"30,60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The former case's windows have to go first. Buttons are looked up by name across open
        // windows, and a leftover toolbar could answer for the new one.
        zk::sim::ResetElements();
        SetUp();
        m_logic = nullptr;
        // A new logic for each case, because it remembers the mode it last applied and the cases
        // should not depend on their order.
        com::MakeObject(m_logic);
        m_logic->SetOwner(m_scripted.Owner());
        m_panelLogic->bVisible = c.mainPanel;
        m_world.bOwnWindow = c.ownWindow;
        ASSERT_TRUE(Toolbar());
        EXPECT_EQ(State(L"GoBackBtn").hidden, c.goBackHidden);
        EXPECT_EQ(State(L"EndConfBtn").hidden, c.endHidden);
        EXPECT_EQ(State(L"OpenScreenShareBtn").hidden, c.screenHidden);
        EXPECT_EQ(State(L"OpenWhiteboardShareBtn").hidden, c.screenHidden);
        EXPECT_TRUE(State(L"OpenFolioBtn").hidden);
        EXPECT_EQ(State(L"SwitchVideoViewBtn").hidden, c.switchHidden);
        EXPECT_EQ(State(L"cftoolbar_vert1").hidden, !c.mainPanel);
        EXPECT_EQ(zk::sim::AttributeOf(Button(L"OpenCameraBtn"), L"style"), c.cameraStyle);
        EXPECT_EQ(zk::sim::AttributeOf(Button(L"VolumnCtrl"), L"margins"), c.volumeMargins);
        RECT rc{};
        Button(L"GoBackBtn")->GetMargins(&rc);
        // The right margin goes with the end button: 10 while that button is hidden, as in the
        // chat window, and 0 once it stands next to this one.
        EXPECT_EQ(rc.right, c.endHidden ? 10 : 0);
    }
    // The same mode again: the styles stay as they are, the two buttons are set again.
    Button(L"OpenCameraBtn")->SetHidden(FALSE);
    // A style no mode would ever set. If it survives the next request, the styles were not written
    // again.
    if (CJMComPtr<IZKAttributeSupporter> sp = com::QueryTo<IZKAttributeSupporter>(Button(L"OpenCameraBtn").p()))
        sp->SetAttribute(L"style", L"mine");
    // Hidden by hand against the mode; the request below must bring it back even though the mode
    // has not changed.
    Button(L"EndConfBtn")->SetHidden(TRUE);
    ASSERT_TRUE(Toolbar());
    EXPECT_EQ(zk::sim::AttributeOf(Button(L"OpenCameraBtn"), L"style"), L"mine");
    EXPECT_FALSE(State(L"EndConfBtn").hidden);
    // Another mode applies the styles again.
    m_panelLogic->bVisible = FALSE;
    ASSERT_TRUE(Toolbar());
    EXPECT_EQ(zk::sim::AttributeOf(Button(L"OpenCameraBtn"), L"style"), L"com.carvelo.calyx:CF_Sidebar_VideoBtn");
}

TEST_F(ConfToolbarLogicTest, ShareButtonsBySharerAndViewCount) {
    // The event needs buttons to work on, so it fails before a toolbar exists instead of creating
    // one.
    EXPECT_EQ(m_logic->OnEvent(Evt_OnShareUinChanged, nullptr), E_FAIL) << "no toolbar yet";
    ASSERT_TRUE(Toolbar());
    // With nobody sharing, the limit lies at 16 views: 15 leave the buttons enabled, 16 disable
    // them and change the tip. Another member's share disables them at 3 views with the usual tip.
    // The own share keeps them enabled even at 16, but locks the split view switch.
    const struct {
        const char* name;
        DWORD views;
        ULONGLONG sharer;
        bool enabled;
        std::wstring screenTip;
        bool switchEnabled;
    } cases[] = {
        {"16 views, nobody shares", 16, 0, false, L"Conference_GetRightFull", true},
        {"15 views, nobody shares", 15, 0, true, L"Conference_GroupConf_Toolbar_ScreenShareBtn", true},
        {"another member shares", 3, kOther, false, L"Conference_GroupConf_Toolbar_ScreenShareBtn", true},
        {"16 views, the own share", 16, kSelf, true, L"Conference_GroupConf_Toolbar_ScreenShareBtn", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        while (m_nViews > 0) ASSERT_TRUE(host::RemoveLayoutVideo(m_panel, 50000 + --m_nViews, 2));
        // The loop above has emptied the layout from the highest number down, so the count is
        // exactly that of the case and not added to the former one.
        AddViews(c.views);
        m_raised.clear();
        Sharer(c.sharer);
        EXPECT_EQ(State(L"OpenScreenShareBtn").enabled, c.enabled);
        EXPECT_EQ(State(L"OpenWhiteboardShareBtn").enabled, c.enabled);
        EXPECT_EQ(State(L"OpenFolioBtn").enabled, c.enabled);
        EXPECT_EQ(State(L"OpenScreenShareBtn").tooltip, c.screenTip);
        EXPECT_EQ(State(L"SwitchVideoViewBtn").enabled, c.switchEnabled);
        if (!c.switchEnabled) {
            // The own share turns the split view off, and the event is raised although no click in
            // this test had turned it on.
            EXPECT_EQ(m_raised, std::vector<std::string>{"69 splitView=0"});
        }
        // The view count event agrees with the sharer it was told.
        m_logic->OnEvent(Evt_OnViewCountChange, nullptr);
        EXPECT_EQ(State(L"OpenScreenShareBtn").enabled, c.enabled);
        EXPECT_EQ(State(L"OpenFolioBtn").tooltip, c.screenTip == L"Conference_GetRightFull"
                                                      ? L"Conference_GetRightFull"
                                                      : L"Conference_GroupConf_Toolbar_FolioBtn");
    }
}

TEST_F(ConfToolbarLogicTest, FullScreenButtonAndItsSize) {
    ASSERT_TRUE(Toolbar());
    m_logic->OnEvent(Evt_OnViewCountChange, nullptr);
    EXPECT_TRUE(State(L"FullScreenBtn").hidden) << "no view can go full screen";
    // A shared view, which may go full screen.
    CJMComPtr<com::CComObjectNoLock<folio::test::CFakeVideoCtrl>> spShare;
    ASSERT_EQ(com::MakeObject(spShare), S_OK);
    spShare->Setup(50000, kViewTypeShared);
    // The shared view goes into the panel's real layout part, since the logic asks the layout
    // whether some view can go full screen and not the event, which comes without data.
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = GetPanelPart<ICFVideoLayoutCtrl>(m_panel, kPanelPartVideoLayout);
    ASSERT_TRUE(spLayout);
    ASSERT_EQ(spLayout->AddVideoCtrl(spShare), S_OK);
    m_logic->OnEvent(Evt_OnViewCountChange, nullptr);
    EXPECT_FALSE(State(L"FullScreenBtn").hidden);
    SIZE size{};
    Button(L"FullScreenBtn")->GetSize(&size);
    EXPECT_EQ(size.cx, 60);

    ASSERT_TRUE(zk::sim::Click(Button(L"FullScreenBtn")));
    ASSERT_TRUE(zk::sim::Click(Button(L"FullScreenBtn")));
    // The first click asks to enter and the second to leave, although no event has confirmed the
    // full screen in between: the button follows its own clicks.
    EXPECT_EQ(m_raised, (std::vector<std::string>{"57 nEnterType=0", "58 nEnterType=0"}));
    EXPECT_EQ(m_reports->reports, (std::vector<std::wstring>{L"0X8004E5F", L"0X8004E60"}));

    // During the change both buttons are hidden. Entering brings back just the full screen button,
    // with its other face and 80 wide instead of 60; the way back reappears after leaving.
    m_logic->OnEvent(Evt_OnFullScreenChanged, nullptr);
    EXPECT_TRUE(State(L"FullScreenBtn").hidden);
    EXPECT_TRUE(State(L"GoBackBtn").hidden);
    m_logic->OnEvent(Evt_OnFullScreenEntered, nullptr);
    EXPECT_FALSE(State(L"FullScreenBtn").hidden);
    EXPECT_EQ(State(L"FullScreenBtn").face, 1);
    EXPECT_TRUE(State(L"GoBackBtn").hidden);
    Button(L"FullScreenBtn")->GetSize(&size);
    EXPECT_EQ(size.cx, 80);
    EXPECT_EQ(size.cy, 24);
    m_logic->OnEvent(Evt_OnFullScreenExited, nullptr);
    EXPECT_EQ(State(L"FullScreenBtn").face, 0);
    EXPECT_FALSE(State(L"GoBackBtn").hidden);
    Button(L"FullScreenBtn")->GetSize(&size);
    EXPECT_EQ(size.cx, 60);
}

TEST_F(ConfToolbarLogicTest, GoingBackAsksInTheOwnPanelAndClosesTheSession) {
    const struct {
        const char* name;
        INT uiMode;
        INT answer;  // 0: no box
        bool closed;
    } cases[] = {
        {"chat window: no box", 1, 0, true},
        {"own panel, OK", 2, IDOK, true},
        {"own panel, Cancel", 2, IDCANCEL, false},
    };
    ASSERT_TRUE(Toolbar());
    // One toolbar serves all cases, since the UI mode is read at the click and not when the
    // toolbar is made.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vovido::sim::ClearMessageBoxes();
        m_world.closes.clear();
        m_reports->reports.clear();
        m_global.nUIMode = c.uiMode;
        // Queued before the click because the box is answered while the click is still being
        // handled.
        if (c.answer != 0) vovido::sim::QueueMessageBoxAnswer(c.answer);
        ASSERT_TRUE(zk::sim::Click(Button(L"GoBackBtn")));
        auto boxes = vovido::sim::MessageBoxes();
        ASSERT_EQ(boxes.size(), c.answer != 0 ? 1u : 0u);
        if (c.answer != 0) {
            EXPECT_EQ(boxes[0].text, L"Conference_GoBackAIO_ConfirmWording");
            EXPECT_EQ(boxes[0].uType, 0x41u);
        }
        EXPECT_EQ(m_world.closes.size(), c.closed ? 1u : 0u);
        if (c.closed) {
            EXPECT_EQ(m_world.closes[0], (std::pair<LONG, DWORD>{1000, 15}));
            EXPECT_EQ(m_reports->reports, std::vector<std::wstring>{L"0X8003D6C"});
        } else {
            // The report goes out with the closing, so a cancelled box must leave no trace of
            // either.
            EXPECT_TRUE(m_reports->reports.empty());
        }
    }
}

TEST_F(ConfToolbarLogicTest, GoingBackInADiscussionSidebarKeepsItsWidth) {
    m_world.dwSessionType = 1;
    m_world.dwChatType = 3;
    // The toolbar here sits in a sidebar frame next to the plugin panel, not in the main panel's
    // frame. Going back has to find both the sidebar and the plugin panel from there.
    CJMComPtr<IZKElement> spSidebar = zk::sim::NewTypedElement(L"sidebar", L"ChatSidebar", m_chatWin);
    CJMComPtr<IZKElement> spPlugin = zk::sim::NewTypedElement(L"frame", L"DiscussPluginPanel", spSidebar);
    CJMComPtr<IZKElement> spToolbarFrame = zk::sim::NewTypedElement(L"frame", L"AVToolbarFrame", spSidebar);
    CJMComPtr<IJMCFToolbar> spToolbar;
    ASSERT_EQ(m_logic->GetToolbar(spToolbarFrame, &spToolbar), S_OK);
    std::vector<std::string> seen;
    class CSidebarListener : public com::CComObjectRootEx, public IZKEventListener {
    public:
        FOLIO_COM_MAP(CSidebarListener, IZKEventListener)
        std::vector<std::string>* pSeen = nullptr;
        // Notes the event with the width and the check flag. Without a bag, or without these
        // fields, the defaults stand, so a missing width shows as an empty part of the text and
        // not as a crash.
        HRESULT STDMETHODCALLTYPE OnZKEvent(DWORD dwEvent, IZKElement*, IJMData* pParam) override {
            CJMBSTR bsWidth;
            BOOL bCheck = FALSE;
            if (pParam != nullptr) {
                pParam->GetString("strMinWidth", &bsWidth);
                pParam->GetBool("bCheckSize", &bCheck);
            }
            // The string pointer stays null when no width was read, and a wide string cannot be
            // built from null.
            pSeen->push_back(std::to_string(dwEvent) + " " + hearth::WideToUtf8(bsWidth.m_str ? bsWidth.m_str : L"") +
                             " " + std::to_string(bCheck));
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE OnZKNameEvent(LPCWSTR, IZKElement*, IJMData*) override { return S_OK; }
    };
    auto spListener = MakeFake<CSidebarListener>();
    // Set before the listener is attached, because OnZKEvent uses the pointer without testing it.
    spListener->pSeen = &seen;
    com::QueryTo<IZKEventSupporter>(spSidebar.p())->AddEventListener(1012, spListener);
    m_global.nUIMode = 1;
    ASSERT_TRUE(zk::sim::Click(Button(L"GoBackBtn")));
    EXPECT_EQ(seen, std::vector<std::string>{"1012 166 1"});
    CJMComPtr<IJMData> spProps;
    // The width is kept in a second place as well, the plugin panel's own properties, where it can
    // be read after the event has passed.
    ASSERT_EQ(spPlugin->GetPropertyBag(&spProps), S_OK);
    CJMBSTR bsWidth;
    ASSERT_EQ(spProps->GetString("strMinWidth", &bsWidth), S_OK);
    EXPECT_EQ(std::wstring(bsWidth.m_str), L"166");
    EXPECT_EQ(m_world.closes.size(), 1u);
}

TEST_F(ConfToolbarLogicTest, TheInterviewerLeavesAnInterviewWithItsOwnWordsAndTip) {
    constexpr DWORD kInterview = 40001;
    Core().RegisterService(com::IidOf<IDiscussMgr>(), keelson::sim::NewDiscussMgr());
    keelson::sim::SetDiscussInfo(kInterview, {L"interview", 0, 2, 0});
    // The fixture does not clear the tips, so the count of one below depends on this call.
    tiller::sim::ClearMsgTips();
    m_world.dwUin = kInterview;
    m_world.dwSessionType = 1;
    m_world.dwChatType = 3;
    m_global.nUIMode = 2;
    ASSERT_TRUE(Toolbar());
    // No answer is queued here; the simulated box then lets the closing go ahead, as the single
    // close below shows.
    ASSERT_TRUE(zk::sim::Click(Button(L"GoBackBtn")));
    auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Conference_QuitConf_ConfirmWording");
    EXPECT_EQ(m_world.closes.size(), 1u);
    auto tips = tiller::sim::MsgTips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].dwUin, kInterview);
    EXPECT_EQ(tips[0].nChatType, 3);
    EXPECT_EQ(tips[0].nIcon, 2);
    EXPECT_EQ(tips[0].text, L"Conference_Hr_EndTips_ForInterviewer");
}

// The box runs in the middle of the click handler, so anything may happen before it returns. The
// logic has to stay alive through its own handler and look at its session again afterwards.
TEST_F(ConfToolbarLogicTest, SessionEndedWhileTheGoBackBoxIsOpen) {
    ASSERT_TRUE(Toolbar());
    m_global.nUIMode = 2;
    // The session lets the logic go while the box is open: it was the last reference.
    vovido::sim::SetMessageBoxHandler([this](const vovido::sim::MessageBoxShown&) {
        // The answer is still OK, so it is the loss of the session alone that keeps the conference
        // from being closed.
        m_logic->SetOwner(nullptr);
        m_logic = nullptr;
        return IDOK;
    });
    CJMComPtr<IZKElement> spGoBack = Button(L"GoBackBtn");
    ASSERT_TRUE(zk::sim::Click(spGoBack));
    EXPECT_FALSE(m_logic);
    EXPECT_TRUE(m_world.closes.empty());
    EXPECT_TRUE(m_reports->reports.empty());

    // The logic lives on, but its session went: nothing is closed either.
    com::MakeObject(m_logic);
    m_logic->SetOwner(m_scripted.Owner());
    ASSERT_TRUE(Toolbar());
    vovido::sim::SetMessageBoxHandler([this](const vovido::sim::MessageBoxShown&) {
        // This time the test keeps its reference, which separates a logic without a session from
        // one that has been released.
        m_logic->SetOwner(nullptr);
        return IDOK;
    });
    ASSERT_TRUE(zk::sim::Click(Button(L"GoBackBtn")));
    EXPECT_TRUE(m_world.closes.empty());
}

TEST_F(ConfToolbarLogicTest, EndConferenceOnlyForAnAdministratorAtTheClick) {
    keelson::sim::SetGroupMember(kGroup, kSelf, true, false);
    // Without a visible main panel the layout is that of the chat window, which hides the end
    // button.
    m_panelLogic->bVisible = TRUE;
    ASSERT_TRUE(Toolbar());
    ASSERT_FALSE(State(L"EndConfBtn").hidden);
    ASSERT_TRUE(zk::sim::Click(Button(L"EndConfBtn")));
    ASSERT_EQ(m_service->kickouts.size(), 1u);
    EXPECT_EQ(m_service->kickouts[0].first, tagConfSessionID(kGroup, 3));
    // The right is withdrawn while the button shows: the click ends nothing.
    keelson::sim::SetGroupMember(kGroup, kSelf, false, false);
    // Cleared so that the count of one below belongs to the refused click and not to the one
    // before it.
    ClearLogs();
    ASSERT_FALSE(State(L"EndConfBtn").hidden);
    ASSERT_TRUE(zk::sim::Click(Button(L"EndConfBtn")));
    EXPECT_EQ(m_service->kickouts.size(), 1u);
    EXPECT_EQ(CountLogs(L"Calyx|ConfToolbarLogic", L"OnEndConfBtnClick"), 1u);
}

TEST_F(ConfToolbarLogicTest, CameraButtonOpensTheCameraUnlessMutedOrBanned) {
    ASSERT_TRUE(Toolbar());
    // An administrator passes both checks, as the last case shows with mute and ban set together.
    // The two refusals differ in their text, and just the room's mute is reported.
    const struct {
        const char* name;
        BOOL roomMuted;
        LONG ban;
        bool admin;
        std::wstring box;  // empty: the camera starts
    } cases[] = {
        {"free", FALSE, 0, false, L""},
        {"audio banned", FALSE, 1, false, L"AV_Quiet_Ban_Cam2"},
        {"room muted", TRUE, 0, false, L"AV_Quiet_Ban_Cam"},
        {"room muted, administrator", TRUE, 1, true, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keelson::sim::SetGroupMember(kGroup, kSelf, c.admin, false);
        // The room's mute reaches the logic through the engine script, while the ban on the next
        // line comes from the audio logic.
        m_script->micOff = c.roomMuted != FALSE;
        m_audio->ban = c.ban;
        m_main->startTypes.clear();
        m_raised.clear();
        calyx::sim::ClearDeviceStates();
        vovido::sim::ClearMessageBoxes();
        keelson::sim::ClearDataReports();
        ASSERT_TRUE(zk::sim::Click(Button(L"OpenCameraBtn")));
        auto boxes = vovido::sim::MessageBoxes();
        if (c.box.empty()) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(m_main->startTypes, std::vector<LONG>{2});
            // Code 13 marks the camera opened from the button; making the toolbar without a video
            // start sends 14 in the same place.
            EXPECT_EQ(calyx::sim::DeviceStates(), std::vector<std::string>{"30001 3 13 0"});
            EXPECT_EQ(m_raised, std::vector<std::string>{"43 video=1"});
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.box);
            EXPECT_EQ(boxes[0].caption, L"AV_Frame_Tip");
            EXPECT_TRUE(m_main->startTypes.empty());
            EXPECT_TRUE(m_raised.empty());
            auto reports = keelson::sim::DataReports();
            EXPECT_EQ(reports.size(), c.roomMuted ? 1u : 0u);
            if (c.roomMuted) {
                EXPECT_EQ(reports[0].reportId, 0x800AB7Fu);
            }
        }
    }
}

TEST_F(ConfToolbarLogicTest, ShareButtonsGoToTheToolbarManager) {
    m_panelLogic->bVisible = TRUE;
    // The screen and whiteboard buttons are shown when the main panel has its own window; in the
    // chat they are hidden.
    m_world.bOwnWindow = TRUE;
    ASSERT_TRUE(Toolbar());
    // The layout hides this button in every mode the layout test covers, so it is shown by hand
    // before it is clicked.
    Button(L"OpenFolioBtn")->SetHidden(FALSE);
    ASSERT_TRUE(zk::sim::Click(Button(L"OpenScreenShareBtn")));
    ASSERT_TRUE(zk::sim::Click(Button(L"OpenWhiteboardShareBtn")));
    ASSERT_TRUE(zk::sim::Click(Button(L"OpenFolioBtn")));
    EXPECT_EQ(m_mgr->calls, (std::vector<std::string>{"ShareScreen", "StartWhiteboard", "ShareDoc"}));
    auto reports = keelson::sim::DataReports();
    // Three clicks, but a single data report, so not every share button sends one.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportId, 0x800A4B6u);
    EXPECT_EQ(reports[0].value1, kSelf);
    EXPECT_EQ(reports[0].text1, L"CConfToolbarLogic");
}

TEST_F(ConfToolbarLogicTest, SplitViewFromTheButtonAndTheLayout) {
    m_panelLogic->bVisible = TRUE;
    ASSERT_TRUE(Toolbar());
    ASSERT_TRUE(zk::sim::Click(Button(L"SwitchVideoViewBtn")));
    EXPECT_EQ(m_raised, std::vector<std::string>{"69 splitView=1"});
    // The layout turns the split view off: the button follows.
    m_raised.clear();
    CJMComPtr<IZKElement> spLayout = zk::sim::FindInOpenWindows(L"CFVideoWinLayOut");
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetBool("splitView", FALSE);
    // Fired on the layout element itself, so this also checks that the toolbar listens to it and
    // is not merely called by the test.
    zk::sim::FireEvent(spLayout, kLayoutEvt_SplitView, spBag);
    EXPECT_EQ(State(L"SwitchVideoViewBtn").face, 0);
    EXPECT_EQ(m_raised, std::vector<std::string>{"69 splitView=0"});
    // The same state again changes nothing; while the own share runs a split is refused.
    zk::sim::FireEvent(spLayout, kLayoutEvt_SplitView, spBag);
    EXPECT_EQ(m_raised.size(), 1u);
    // Starting the own share can raise a split view event by itself, so the list is cleared after
    // this call and not before it.
    Sharer(kSelf);
    m_raised.clear();
    ClearLogs();
    spBag->SetBool("splitView", TRUE);
    zk::sim::FireEvent(spLayout, kLayoutEvt_SplitView, spBag);
    EXPECT_TRUE(m_raised.empty());
    EXPECT_TRUE(HasLog(L"Calyx|ConfToolbarLogic", L"Self sharing, will not change to splitView"));
    // This event is turned down with E_INVALIDARG, which callers can tell from the E_FAIL returned
    // while there is no toolbar.
    EXPECT_EQ(m_logic->OnEvent(Evt_OnSessionStateChanged, nullptr), E_INVALIDARG);
}

}  // namespace
