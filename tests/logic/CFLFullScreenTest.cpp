// The full-screen logic over a scripted session and the recording main control: the move
// of the view panel into the full-screen window and back, the monitor it opens on, the ways
// out (Escape, the exit button, the last view gone, the session's end), the keys it consumes
// and the window's teardown.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HostFixture.h"
#include "MainWinFakes.h"
#include "ClassAliases.h"
#include "VideoAreaSteps.h"
#include "VideoCtrlFakes.h"
#include "ScriptedSession.h"
#include "ShareFakes.h"
#include "base/HostAccess.h"
#include "base/VirtualWorkArea.h"
#include "logic/fullscreen/CFLFullScreen.h"
#include "win/DisplaySim.h"
#include "zk/sim.h"

namespace {

using namespace folio::test;

// The same number is the session's dwUin and is passed to the panel fake and the main layout
// video; the shared views added by single tests use 20002, so the two kinds of view stay distinct.
constexpr DWORD kGroup = 30001;

class CFLFullScreenTest : public folio::testkit::HostFixture {
public:
    // Registers the extension and window fakes with the core first, then fills the world, and
    // calls SetOwner last, so that whatever the logic asks of its owner is already in place.
    CFLFullScreenTest() : m_scripted(&m_world) {
        win::sim::ResetDisplay();
        // Each change of the simulated display is followed by this call, here, in the monitor
        // cases and in the destructor, so that no test works with the monitor layout of another.
        GetVirtualWorkArea().ScreenDisplayChange();
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        Core().SetPluginName(L"Folio");
        folio::testkit::AddWindowClassAliases(Core());
        folio::testkit::OfferMainWinFakes(Core());
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_reports->GetUnknown());
        m_world.pGlobalInfo = &m_global;
        m_world.dwUin = kGroup;
        // Records what the session raises, in order. An event without a bag, or with a bag that
        // lacks "nEnterType", is stored with -1, which sets it apart from the 0 that Toggle sends.
        m_world.onFired = [this](LONG nEvent, IJMData* pData) {
            INT nEnterType = -1;
            if (pData != nullptr) pData->GetInt("nEnterType", &nEnterType);
            m_events.emplace_back(nEvent, nEnterType);
        };
        com::MakeObject(m_logic);
        m_world.logic = static_cast<IConfFullScreenLogic*>(m_logic.p());
        m_logic->SetOwner(m_scripted.Owner());

    }
    // The panel is built here and not in the constructor because ASSERT_ macros return from the
    // enclosing function, which a constructor does not permit. The panel and its one view must
    // exist before the logic hears that the main panel was created.
    void SetUp() override {
        m_chatWin = zk::sim::NewWin(L"ChatWin");
        m_panel = NewPanelFake(m_chatWin, kGroup, 3);
        ASSERT_TRUE(m_panel);
        m_world.control = m_panel.p();
        ASSERT_TRUE(host::AddLayoutVideo(Core(), m_panel, kGroup, 2));
        m_logic->OnEvent(Evt_OnMainPanelBeCreated, nullptr);
        // Drops whatever the setup raised, so each test compares only its own events.
        m_events.clear();
    }
    // Detaches in the reverse direction: the world forgets the logic, the logic hears that the
    // panel goes and loses its owner, and only then is it released. Left to the member
    // destructors, the release would come after Core().Shutdown(). m_events is still alive
    // throughout this body, so a late event has a place to go.
    ~CFLFullScreenTest() override {
        m_world.logic = nullptr;
        m_logic->OnEvent(Evt_OnMainPanelDestroy, nullptr);
        m_logic->SetOwner(nullptr);
        m_logic = nullptr;
        Core().Shutdown();
        zk::sim::ResetElements();
        win::sim::ResetDisplay();
        GetVirtualWorkArea().ScreenDisplayChange();
    }

    // Sends an enter or exit request of type 0; the events that follow are expected to carry the
    // same 0.
    void Toggle(LONG nEvent) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("nEnterType", 0);
        m_logic->OnEvent(nEvent, spBag);
    }
    // Looks the panel up anew on each call, so the answer reflects where it hangs now.
    std::wstring ViewPanelParent() {
        return zk::sim::StateOf(zk::sim::FindInOpenWindows(L"ViewPanel")).parentName;
    }
    CJMComPtr<IZKElement> FullScreenWnd() { return zk::sim::FindInOpenWindows(L"FullScreenWnd"); }
    BOOL IsFull() {
        // Starts at 7, so an output that is never written counts as full and fails every
        // EXPECT_FALSE(IsFull()).
        BOOL b = 7;
        m_logic->IsFullScreen(&b);
        return b;
    }

    // Must stay declared before m_scripted, which takes its address during construction.
    World m_world;
    tagConfGlobalInfo m_global;
    ScriptedSession m_scripted;
    CJMComPtr<com::CComObject<CCFLFullScreen>> m_logic;
    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> m_reports = MakeFake<CReportRecorder>();
    CJMComPtr<IJMCFMainWinCtrl> m_panel;
    CJMComPtr<IZKWin> m_chatWin;
    std::vector<std::pair<LONG, INT>> m_events;  // raised events with their "nEnterType"
};

// Runs all layouts through one logic object; each pass ends with an exit, so the next one enters
// from the normal state again.
TEST_F(CFLFullScreenTest, EntersOnTheRightMonitorAndMovesTheViewPanel) {
    const struct {
        const char* name;
        // The first rectangle of a monitor is its whole area and the one the window must cover:
        // with a single monitor the expected bottom is 1080, not the 1040 of the second rectangle.
        std::vector<win::sim::Monitor> monitors;
        RECT rect;
        // Entering with two monitors reports two codes, with one monitor none.
        std::vector<std::wstring> reports;
    } cases[] = {
        {"one monitor: all of it", {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 1.0}}, {0, 0, 1920, 1080}, {}},
        {"primary on the left: the other one",
         {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 1.0}, {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1000}, 1.0}},
         {1920, 0, 3200, 1024},
         {L"0X8004A2B", L"0X8004A2C"}},
        {"primary listed second: the first one",
         {{{-1280, 0, 0, 1024}, {-1280, 0, 0, 1000}, 1.0}, {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 1.0}},
         {-1280, 0, 0, 1024},
         {L"0X8004A2B", L"0X8004A2C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        win::sim::SetMonitors(c.monitors);
        GetVirtualWorkArea().ScreenDisplayChange();
        m_reports->reports.clear();
        m_events.clear();
        Toggle(Evt_EnterFullScreen);
        EXPECT_TRUE(IsFull());
        EXPECT_EQ(m_global.bFullScreen, 1);
        EXPECT_EQ(ViewPanelParent(), L"FullScreenWnd");
        EXPECT_EQ(zk::sim::StateOf(zk::sim::FindInOpenWindows(L"FullScreenWnd_WatchPanel")).parentName, L"LeftPanel");
        // Held across the exit, so that the same window can be checked again once it is hidden.
        CJMComPtr<IZKElement> spWnd = FullScreenWnd();
        ASSERT_TRUE(spWnd);
        EXPECT_TRUE(zk::sim::StateOf(spWnd).visible);
        RECT rc{};
        spWnd->GetRect(&rc);
        EXPECT_EQ(win::sim::RectText(rc), win::sim::RectText(c.rect));
        EXPECT_EQ(m_reports->reports, c.reports);
        // The general change event comes before the specific one, on the way in and on the way
        // out.
        EXPECT_EQ(m_events, (std::vector<std::pair<LONG, INT>>{{Evt_OnFullScreenChanged, 0}, {Evt_OnFullScreenEntered, 0}}));

        m_events.clear();
        Toggle(Evt_ExitFullScreen);
        EXPECT_FALSE(IsFull());
        EXPECT_EQ(m_global.bFullScreen, 0);
        EXPECT_EQ(ViewPanelParent(), L"LeftPanel");
        // Being a child of LeftPanel again is not enough: the view panel must also be its first
        // child.
        EXPECT_EQ(zk::sim::StateOf(zk::sim::ChildrenOf(zk::sim::FindInOpenWindows(L"LeftPanel"))[0]).name, L"ViewPanel")
            << "back in its place";
        EXPECT_TRUE(zk::sim::StateOf(spWnd).hidden);
        EXPECT_EQ(m_events, (std::vector<std::pair<LONG, INT>>{{Evt_OnFullScreenChanged, 0}, {Evt_OnFullScreenExited, 0}}));
    }
}

TEST_F(CFLFullScreenTest, WaysOut) {
    const struct {
        const char* name;
        INT enterType;
        // The lambdas capture nothing, so they convert to plain function pointers; they reach the
        // fixture through the parameter, which works because its members are public.
        void (*leave)(CFLFullScreenTest&);
    } cases[] = {
        {"Escape", 1, [](CFLFullScreenTest& t) { zk::sim::SendMessage(t.FullScreenWnd(), 0xCC, 27); }},
        {"exit button", 2, [](CFLFullScreenTest&) { zk::sim::Click(zk::sim::FindInOpenWindows(L"ExitFullScreenBtn")); }},
        {"last view gone", 3, [](CFLFullScreenTest& t) { host::RemoveLayoutVideo(t.m_panel, kGroup, 2); }},
        {"session ended", 5, [](CFLFullScreenTest& t) { t.m_logic->OnEvent(Evt_OnSessionEnded, nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings each pass to exactly one main view. The "last view gone" case has already removed
        // it, so the following pass may have nothing to remove; the logic is then told of the view
        // count directly.
        if (!host::RemoveLayoutVideo(m_panel, kGroup, 2)) m_logic->OnEvent(Evt_OnViewCountChange, nullptr);
        ASSERT_TRUE(host::AddLayoutVideo(Core(), m_panel, kGroup, 2));
        Toggle(Evt_EnterFullScreen);
        ASSERT_TRUE(IsFull());
        m_events.clear();
        c.leave(*this);
        EXPECT_FALSE(IsFull());
        EXPECT_EQ(ViewPanelParent(), L"LeftPanel");
        std::vector<std::pair<LONG, INT>> wanted;
        // The first three ways raise an exit request before the two change events, Escape for
        // example giving request, changed, exited, all with type 1. The session's end leaves
        // directly, without a request.
        if (c.enterType != 5) wanted.emplace_back(Evt_ExitFullScreen, c.enterType);
        wanted.emplace_back(Evt_OnFullScreenChanged, c.enterType);
        wanted.emplace_back(Evt_OnFullScreenExited, c.enterType);
        // The count event that caused the exit is recorded after the exit's own events, and with
        // -1 because it carries no type.
        if (c.enterType == 3) wanted.emplace_back(Evt_OnViewCountChange, -1);
        EXPECT_EQ(m_events, wanted);
    }
    // The session's end while not full changes nothing.
    m_events.clear();
    m_logic->OnEvent(Evt_OnSessionEnded, nullptr);
    EXPECT_TRUE(m_events.empty());
}

TEST_F(CFLFullScreenTest, TheMainVideoAloneKeepsFullScreen) {
    // A shared view beside the main video.
    CJMComPtr<com::CComObjectNoLock<CFakeVideoCtrl>> spShare;
    ASSERT_EQ(com::MakeObject(spShare), S_OK);
    spShare->Setup(20002, kViewTypeShared);
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = GetPanelPart<ICFVideoLayoutCtrl>(m_panel, kPanelPartVideoLayout);
    ASSERT_TRUE(spLayout);
    ASSERT_EQ(spLayout->AddVideoCtrl(spShare), S_OK);
    Toggle(Evt_EnterFullScreen);
    m_events.clear();
    // Only the shared view goes; the main video added in SetUp remains. Compare the "last view
    // gone" case, where the same count event is preceded by an exit.
    ASSERT_EQ(spLayout->DelVideoCtrl(spShare), S_OK);
    EXPECT_TRUE(IsFull()) << "one view of the main video stays";
    EXPECT_EQ(m_events, (std::vector<std::pair<LONG, INT>>{{Evt_OnViewCountChange, -1}}));
}

TEST_F(CFLFullScreenTest, KeysOfTheFullScreenWindow) {
    // A recording view takes the main place; the layout passes the keys to it.
    CJMComPtr<com::CComObjectNoLock<CFakeVideoCtrl>> spView;
    ASSERT_EQ(com::MakeObject(spView), S_OK);
    spView->Setup(20002, kViewTypeShared);
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = GetPanelPart<ICFVideoLayoutCtrl>(m_panel, kPanelPartVideoLayout);
    ASSERT_TRUE(spLayout);
    ASSERT_EQ(spLayout->AddVideoCtrl(spView), S_OK);
    Toggle(Evt_EnterFullScreen);
    const struct {
        DWORD key;
        bool handled;
    } cases[] = {{32, true}, {13, true}, {37, true}, {40, true}, {36, false}, {41, false}, {65, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Starts as the opposite of the expected answer, so a flag that nobody writes fails.
        bool handled = !c.handled;
        zk::sim::SendMessage(FullScreenWnd(), 0xCB, c.key, &handled);
        EXPECT_EQ(handled, c.handled);
    }
    // Forwarding does not depend on consuming: all seven keys arrive, the three unhandled ones
    // included.
    ASSERT_EQ(spView->notices.size(), std::size(cases)) << "every key goes to the first view";
    // A notice is the message number in decimal, then the key: 0xCB is 203, so the space bar gives
    // "203:32".
    EXPECT_EQ(spView->notices[0], "203:32");
    EXPECT_EQ(spView->notices[2], "203:37");
    // Not full: nothing forwarded, nothing consumed.
    Toggle(Evt_ExitFullScreen);
    bool handled = true;
    // The window can still be found after the exit because leaving only hides it.
    zk::sim::SendMessage(FullScreenWnd(), 0xCB, 32, &handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(spView->notices.size(), std::size(cases));
    spLayout->DelVideoCtrl(spView);
}

TEST_F(CFLFullScreenTest, PanelDestroyedDestroysTheWindowAndTheNextNeedMakesAnother) {
    Toggle(Evt_EnterFullScreen);
    Toggle(Evt_ExitFullScreen);
    // This reference keeps the first window's object alive after its destruction, so its state can
    // still be read and its address cannot be reused by the second window, which the pointer
    // comparison below relies on.
    CJMComPtr<IZKElement> spFirst = FullScreenWnd();
    ASSERT_TRUE(spFirst);
    m_logic->OnEvent(Evt_OnMainPanelDestroy, nullptr);
    EXPECT_TRUE(zk::sim::StateOf(spFirst).destroyed);
    EXPECT_FALSE(FullScreenWnd());
    // No new panel event is sent: the request alone has to create the window.
    Toggle(Evt_EnterFullScreen);
    ASSERT_TRUE(FullScreenWnd());
    EXPECT_NE(FullScreenWnd().p(), spFirst.p());
    // A null output pointer is answered with an error, even while full screen is on.
    EXPECT_EQ(m_logic->IsFullScreen(nullptr), E_FAIL);
}

TEST_F(CFLFullScreenTest, MoveIntoParentRotatesTheFirstChildrenBehindTheElement) {
    const struct {
        std::vector<std::wstring> others;
        // The children after the move, first to last. The element ends up first with no or one
        // sibling, but last with two, and those two change places: A, B becomes B, A, E.
        std::vector<std::wstring> order;
    } cases[] = {
        {{}, {L"E"}},
        {{L"A"}, {L"E", L"A"}},
        {{L"A", L"B"}, {L"B", L"A", L"E"}},
    };
    for (const auto& c : cases) {
        CJMComPtr<IZKElement> spParent = zk::sim::NewTypedElement(L"frame", L"Parent");
        for (const std::wstring& name : c.others) zk::sim::NewTypedElement(L"frame", name.c_str(), spParent);
        // Created without a parent, so MoveIntoParent alone decides its place.
        CJMComPtr<IZKElement> spElement = zk::sim::NewTypedElement(L"frame", L"E");
        CCFLFullScreen::MoveIntoParent(spParent, spElement);
        std::vector<std::wstring> order;
        for (const auto& spChild : zk::sim::ChildrenOf(spParent)) order.push_back(zk::sim::StateOf(spChild).name);
        EXPECT_EQ(order, c.order);
    }
    // A null parent has to be tolerated; there is no result to compare, the call just has to
    // return.
    CCFLFullScreen::MoveIntoParent(nullptr, zk::sim::NewTypedElement(L"frame", L"E"));
}

}  // namespace
