// The main panel over a scripted session and recording fakes of the main control and
// the conference window: creation in both modes, showing and hiding, the UI mode, the
// queries, the destroy sequence, the window's close and the unread counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "MainWinFakes.h"
#include "ClassAliases.h"
#include "HostFrameworkObjects.h"
#include "ScriptedSession.h"
#include "hearth/sim.h"
#include "logic/mainpanel/CFLMainPanel.h"
#include "tiller/ChatViewSim.h"
#include "tiller/SessionEventExt.h"
#include "tiller/sim.h"
#include "vovido/ChatFrameExt.h"
#include "vovido/ChatFrameExtMatch.h"
#include "vovido/QuickBarButtonExt.h"
#include "zk/sim.h"

namespace {

using namespace folio::test;

// Chat frame, control creation, message and history events all use this id; the unread test sends
// 30002 as the foreign id that must be ignored.
constexpr DWORD kGroup = 30001;
constexpr int kGroupChat = 1;

// Keeps each event as "uin/event/frame id/frame type", so one string comparison checks both the
// arguments and the contents of the bag. A creation in the fixture's chat reads
// "30001/65/30001/1".
class CChatFrameListener : public com::CComObjectRootEx, public IYKChatFrameExt {
public:
    FOLIO_COM_MAP(CChatFrameListener, IYKChatFrameExt)
    std::vector<std::string> seen;
    HRESULT STDMETHODCALLTYPE OnEvent(DWORD dwUin, INT nEvent, IJMData* pData) override {
        // The starting values 0 and -1 end up in the string when the bag lacks a key, so a missing
        // field fails the comparison.
        DWORD dwId = 0;
        INT nType = -1;
        pData->GetDWord("dwChatFrameID", &dwId);
        pData->GetInt("nChatFrameType", &nType);
        seen.push_back(std::to_string(dwUin) + "/" + std::to_string(nEvent) + "/" + std::to_string(dwId) + "/" +
                       std::to_string(nType));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnComfirmCanCloseCF(DWORD, IJMData*, BOOL, BOOL*) override { return S_OK; }
};

// Stands in for the sidebar logic and keeps only the numbers passed to OnSidebarEvent. In these
// tests the panel sends 3 when the UI mode becomes 2, and 2 when it becomes 1.
class CSidebarProbe : public com::CComObjectRootEx, public com::IDispatchImpl<IConfSidebarLogic> {
public:
    FOLIO_COM_MAP(CSidebarProbe, IConfSidebarLogic, com::Via<IConfBaseLogic, IConfSidebarLogic>,
                  com::Via<IDispatch, IConfSidebarLogic>)
    std::vector<LONG> events;
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSidebar(IZKElement*, IZKControl**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnSidebarEvent(LONG n) override {
        events.push_back(n);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShowAutoTip(LPCWSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HideAutoTip() override { return E_NOTIMPL; }
};

// The bool parameter picks where the panel lives: true gives the conference its own window, false
// puts the panel in the group's chat window. The simulators and recorders are global, so the
// constructor clears or sets them and the destructor resets them; otherwise one test's calls would
// show up in the next.
class CFLMainPanelTest : public folio::testkit::HostFixture, public ::testing::WithParamInterface<bool> {
protected:
    CFLMainPanelTest() : m_scripted(&m_world) {
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        folio::testkit::AddWindowClassAliases(Core());
        folio::testkit::OfferMainWinFakes(Core());
        host::ClearHostObjectCalls();
        tiller::sim::ClearChatViewCalls();
        // The chat must be open before a panel is made, because DockHidden and the ViewPanel
        // checks look inside this chat's frame.
        tiller::sim::SetChatOpen(kGroup, kGroupChat, true);
        m_world.dwChatType = kGroupChat;
        m_world.bOwnWindow = OwnWindow() ? TRUE : FALSE;
        m_world.pGlobalInfo = &m_global;
        com::MakeObject(m_panel);
        // The world refers to the logic alongside m_panel. A test that ends the logic clears this
        // one first and m_panel second, so the world does not hold on to a panel that the fixture
        // has let go.
        m_world.logic = static_cast<IConfMainPanelLogic*>(m_panel.p());
        m_panel->SetOwner(m_scripted.Owner());
        com::MakeObject(m_chatFrameExt);
        com::MakeObject(m_otherChatFrameExt);
        CJMComPtr<IJMData> spMatch, spOther;
        // Two listeners are registered with different event filters, one for the creation event
        // (65) and one for 0x42 (66). The second must stay empty, which shows that the panel
        // respects the filter and does not call every registered extension.
        const INT anEvents[] = {CCFLMainPanel::kMainPanelBeCreated};
        const INT anOther[] = {0x42};
        ChatFrameExtMatch::MakeCfgData(anEvents, &spMatch);
        ChatFrameExtMatch::MakeCfgData(anOther, &spOther);
        Core().RegisterExtension(com::IidOf<IYKChatFrameExt>(), GUID_NULL, spMatch,
                                 static_cast<IYKChatFrameExt*>(m_chatFrameExt.p()));
        Core().RegisterExtension(com::IidOf<IYKChatFrameExt>(), GUID_NULL, spOther,
                                 static_cast<IYKChatFrameExt*>(m_otherChatFrameExt.p()));
    }
    ~CFLMainPanelTest() override {
        // Releasing the panel can still run its teardown, which calls into the chat view, the
        // window and the core. It therefore goes before the simulator resets, and the core shuts
        // down last.
        m_world.logic = nullptr;
        m_panel = nullptr;
        tiller::sim::Reset();
        zk::sim::SetXtmlAlias(L"Folioxtml:", "");
        Core().Shutdown();
    }
    static bool OwnWindow() { return GetParam(); }

    // The guard lets a test send an event after the panel has been released; it then gets E_FAIL.
    HRESULT Event(LONG n, IJMData* p) { return m_panel ? m_panel->OnEvent(n, p) : E_FAIL; }
    HRESULT StartSubType(DWORD dwStartType) {
        return Event(Evt_OnStartSubType, Bag({{"dwArg0", dwStartType}, {"dwArg1", 0}}));
    }
    // Counts how often the panel's owner saw this event since m_world.fired was last cleared.
    int Count(LONG nEvent) const {
        int n = 0;
        for (const Fired& f : m_world.fired) n += f.nEvent == nEvent ? 1 : 0;
        return n;
    }
    // Matches only at the start of a recorded call, so arguments may follow: "MainWinCtrl.Create"
    // also counts "MainWinCtrl.Create dwArg0=30001 ...". The dot keeps "MainWin.Close" from
    // matching calls on MainWinCtrl.
    int CountCalls(const std::string& prefix) const {
        int n = 0;
        for (const std::string& call : host::HostObjectCalls()) n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // Comes back empty when there is no panel, which lets the tests use it as the check for
    // existence.
    CJMComPtr<IJMCFMainWinCtrl> Panel() {
        CJMComPtr<IJMCFMainWinCtrl> sp;
        if (m_panel) m_panel->GetMainPanel(&sp);
        return sp;
    }
    // False means either a visible panel or none at all, so pair it with Panel() where the
    // difference matters.
    bool PanelHidden() {
        BOOL b = FALSE;
        CJMComPtr<IJMCFMainWinCtrl> sp = Panel();
        return sp && SUCCEEDED(sp->IsHidden(&b)) && b;
    }
    // Looks at the dock inside the group's chat frame, in both modes. As with PanelHidden, false
    // is also the answer when the element is not found.
    bool DockHidden() {
        CJMComPtr<IZKElement> dock =
            zk::sim::FindElement(tiller::sim::ChatFrame(kGroup, kGroupChat), L"ChatFrameDockPanel");
        return dock && zk::sim::StateOf(dock).hidden;
    }
    CJMComPtr<IZKElement> MainWin() { return zk::sim::FindInOpenWindows(L"CFMainWin"); }
    void Show(BOOL bShow) {
        CJMComPtr<IJMData> bag = Util::Data::NewData();
        LogicArg::Set(bag, LogicArg::bArg0, bShow);
        Event(Evt_OnShowMainPanel, bag);
    }

    // The order of these members matters: m_scripted is built on the address of m_world, and
    // m_world points to m_global. Members are destroyed in reverse, so the COM pointers go first
    // and the world last.
    World m_world;
    tagConfGlobalInfo m_global;
    ScriptedSession m_scripted;
    CJMComPtr<com::CComObject<CCFLMainPanel>> m_panel;
    CJMComPtr<com::CComObjectNoLock<CChatFrameListener>> m_chatFrameExt, m_otherChatFrameExt;
};

TEST_P(CFLMainPanelTest, QueriesWithoutAPanel) {
    CJMComPtr<IJMData> bag = Util::Data::NewData();
    BOOL bContinue = TRUE;
    // The query counts as answered even without a panel: the key is written with a null control
    // and bContinue turns FALSE, which ends the walk.
    EXPECT_EQ(m_panel->OnQueryEvent(Evt_QueryMainPanelControl, bag, &bContinue), S_OK);
    EXPECT_FALSE(bContinue);
    CJMComPtr<IUnknown> control;
    EXPECT_EQ(bag->GetPtr("pControl", &control), S_OK);
    EXPECT_FALSE(control);
    bContinue = TRUE;
    // Starts as TRUE so that the FALSE read below must have come from the bag.
    BOOL bMode = TRUE;
    EXPECT_EQ(m_panel->OnQueryEvent(Evt_QueryMainPanelMode, bag, &bContinue), S_OK);
    EXPECT_EQ(bag->GetBool("bMainPanelMode", &bMode), S_OK);
    EXPECT_FALSE(bMode);
    EXPECT_FALSE(bContinue);
    // A null bag: nothing written, the walk goes on.
    bContinue = TRUE;
    EXPECT_EQ(m_panel->OnQueryEvent(Evt_QueryMainPanelControl, nullptr, &bContinue), S_OK);
    EXPECT_TRUE(bContinue);
    // No panel: showing and mode changes fail.
    CJMComPtr<IJMCFMainWinCtrl> none;
    EXPECT_EQ(m_panel->GetMainPanel(&none), E_FAIL);
    EXPECT_EQ(Event(Evt_OnShowMainPanel, nullptr), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|CFLMainPanel", L"Main panel pointer is null"));
    CJMComPtr<IJMData> mode = Util::Data::NewData();
    LogicArg::Set(mode, LogicArg::ul64Arg0, 1);
    EXPECT_EQ(Event(Evt_ChangeMode, mode), E_FAIL);
    // The refused change to mode 1 must leave the shared mode at its initial 0.
    EXPECT_EQ(m_global.nUIMode, 0);
}

TEST_P(CFLMainPanelTest, CreationAndASecondStartSubType) {
    ASSERT_EQ(StartSubType(2), S_OK);
    ASSERT_TRUE(Panel());
    const std::vector<std::string> calls = host::HostObjectCalls();
    // The control is created with mode 0 in the own window and 1 in the chat window; the shared
    // mode reaches 2 only afterwards, once the panel is shown.
    const std::string create =
        std::string("MainWinCtrl.Create dwArg0=30001 nArg1=3 nUIMode=") + (OwnWindow() ? "0" : "1");
    std::vector<std::string> expected;
    // The order is part of the check. The own window has to exist and carry its title before the
    // control is created in it, and it is shown only after the control is ready. In the chat
    // window just the three control calls remain.
    if (OwnWindow()) expected = {"MainWin.Create", "MainWin.SetConferenceTitle Team"};
    expected.insert(expected.end(), {create, "MainWinCtrl.SetViewMode 1,2", "MainWinCtrl.SetTitleText Team"});
    if (OwnWindow()) expected.push_back("MainWin.Show 1");
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(m_global.nUIMode, 2);
    EXPECT_FALSE(PanelHidden());
    EXPECT_EQ(Count(Evt_OnMainPanelBeCreated), 1);
    EXPECT_EQ(m_world.fired.back().arg0, 2);  // the event-9 bag
    EXPECT_EQ(m_chatFrameExt->seen, (std::vector<std::string>{"30001/65/30001/1"}));
    EXPECT_TRUE(m_otherChatFrameExt->seen.empty());
    // The modes make room differently. The own window leaves the chat view alone and shows the
    // member list; the chat window extends the chat view, hides its dock panel and leaves the
    // member list untouched.
    if (OwnWindow()) {
        EXPECT_TRUE(tiller::sim::ChatViewCalls().empty());
        EXPECT_TRUE(MainWin());
        EXPECT_EQ(m_world.memberListShows, (std::vector<std::string>{"1 parts"}));
        EXPECT_FALSE(DockHidden());
        // The panel sits in the window's content frame.
        EXPECT_TRUE(zk::sim::FindElement(MainWin(), L"ViewPanel"));
    } else {
        EXPECT_EQ(tiller::sim::ChatViewCalls(),
                  (std::vector<tiller::sim::ChatViewCall>{{true, kGroup, kGroupChat, "bRecordSizeChange=0 bReuseWnd=1"}}));
        EXPECT_TRUE(DockHidden());
        EXPECT_TRUE(m_world.memberListShows.empty());
        EXPECT_TRUE(zk::sim::FindElement(tiller::sim::ChatFrame(kGroup, kGroupChat), L"ViewPanel"));
    }
    // The queries answer the control.
    CJMComPtr<IJMData> bag = Util::Data::NewData();
    BOOL bContinue = TRUE;
    m_panel->OnQueryEvent(Evt_QueryMainPanelControl, bag, &bContinue);
    CJMComPtr<IUnknown> control;
    bag->GetPtr("pControl", &control);
    EXPECT_TRUE(com::QueryTo<IZKFrame>(control.p()));
    m_panel->OnQueryEvent(Evt_QueryMainPanelMode, bag, &bContinue);
    BOOL bMode = FALSE;
    bag->GetBool("bMainPanelMode", &bMode);
    EXPECT_TRUE(bMode);

    // A second event 9 only shows the panel again.
    EXPECT_EQ(StartSubType(2), S_OK);
    // Still 1 after two start events: an existing panel is reused, and neither the owner nor the
    // chat frame extension is told of a creation again.
    EXPECT_EQ(CountCalls("MainWinCtrl.Create"), 1);
    EXPECT_EQ(Count(Evt_OnMainPanelBeCreated), 1);
    EXPECT_EQ(m_chatFrameExt->seen.size(), 1u);

    // The sharer reaches the control.
    CJMComPtr<IJMData> share = Util::Data::NewData();
    // Of the event's arguments, the control receives numbers 1 and 3, here 20002 and 3.
    LogicArg::Set(share, LogicArg::ul64Arg1, 20002);
    LogicArg::Set(share, LogicArg::ul64Arg3, 3);
    Event(Evt_OnShareUinChanged, share);
    EXPECT_EQ(host::HostObjectCalls().back(), "MainWinCtrl.SetSharerInfo 20002,3");
}

TEST_P(CFLMainPanelTest, HidingTwiceAndModeChanges) {
    CJMComPtr<com::CComObjectNoLock<CSidebarProbe>> sidebar;
    com::MakeObject(sidebar);
    m_world.logics[com::IidOf<IConfSidebarLogic>()] = sidebar->GetUnknown();
    StartSubType(7);
    EXPECT_EQ(sidebar->events, (std::vector<LONG>{3}));
    host::ClearHostObjectCalls();
    Show(FALSE);
    EXPECT_TRUE(PanelHidden());
    // In the own window, hiding only hides the window and the mode stays 2. In the chat window it
    // also brings the dock back, restores the chat window, drops the mode to 1 and tells the
    // sidebar.
    if (OwnWindow()) {
        EXPECT_EQ(host::HostObjectCalls(), (std::vector<std::string>{"MainWin.Show 0"}));
        EXPECT_EQ(m_global.nUIMode, 2);
    } else {
        EXPECT_FALSE(DockHidden());
        EXPECT_EQ(m_global.nUIMode, 1);
        EXPECT_EQ(host::HostObjectCalls(), (std::vector<std::string>{"MainWinCtrl.RestoreChatWindow"}));
        EXPECT_EQ(sidebar->events, (std::vector<LONG>{3, 2}));
    }
    // Hiding again changes nothing in the chat window (in the own window the window is told again).
    ClearLogs();
    host::ClearHostObjectCalls();
    Show(FALSE);
    if (!OwnWindow()) {
        EXPECT_TRUE(HasLog(L"Calyx|CFLMainPanel", L"InternalShowMainPanel bCurHidden is same as bshow"));
        EXPECT_TRUE(host::HostObjectCalls().empty());
        EXPECT_EQ(m_global.nUIMode, 1);
    }
    // Event 15 shows nothing while the panel is hidden; event 10 TRUE shows it.
    Event(Evt_ReshowMainPanel, nullptr);
    EXPECT_TRUE(PanelHidden());
    Show(TRUE);
    EXPECT_FALSE(PanelHidden());
    EXPECT_EQ(m_global.nUIMode, 2);

    // Event 14: the mode and the sidebar only; S_FALSE without a change; other values fail.
    sidebar->events.clear();
    CJMComPtr<IJMData> mode = Util::Data::NewData();
    // Cut to 32 bits, 0x100000002 is 2, which is already the current mode, hence S_FALSE.
    LogicArg::Set(mode, LogicArg::ul64Arg0, 0x100000002ull);  // the low 32 bits count
    EXPECT_EQ(Event(Evt_ChangeMode, mode), S_FALSE);
    LogicArg::Set(mode, LogicArg::ul64Arg0, 1);
    EXPECT_EQ(Event(Evt_ChangeMode, mode), S_OK);
    EXPECT_EQ(m_global.nUIMode, 1);
    // Changing the mode does not touch visibility, unlike hiding, which changes both in the chat
    // window.
    EXPECT_FALSE(PanelHidden());
    LogicArg::Set(mode, LogicArg::ul64Arg0, 3);
    EXPECT_EQ(Event(Evt_ChangeMode, mode), E_FAIL);
    // Three requests were sent but only the change from 2 to 1 reached the sidebar; the unchanged
    // and the rejected one stay silent.
    EXPECT_EQ(sidebar->events, (std::vector<LONG>{2}));
}

TEST_P(CFLMainPanelTest, TheDestroySequence) {
    StartSubType(2);
    // Clearing the recorders here leaves only the teardown's own calls for the checks below.
    tiller::sim::ClearChatViewCalls();
    m_world.fired.clear();
    m_world.memberListShows.clear();
    host::ClearHostObjectCalls();
    EXPECT_EQ(Event(Evt_OnSessionEnded, nullptr), S_OK);
    EXPECT_FALSE(Panel());
    EXPECT_EQ(Count(Evt_OnMainPanelDestroy), 1);
    EXPECT_EQ(m_global.nUIMode, 0);
    // The chat view is packed up in both modes, even though the own window never extended it.
    EXPECT_EQ(tiller::sim::ChatViewCalls(),
              (std::vector<tiller::sim::ChatViewCall>{{false, kGroup, kGroupChat, "bRecordSizeChange=1"}}));
    // The member list is told to hide twice during one teardown, in both modes.
    EXPECT_EQ(m_world.memberListShows, (std::vector<std::string>{"0 none", "0 none"}));
    EXPECT_EQ(CountCalls("MainWinCtrl.Destroy"), 1);
    EXPECT_EQ(CountCalls("MainWin.Close"), OwnWindow() ? 1 : 0);
    EXPECT_FALSE(MainWin());
    EXPECT_FALSE(zk::sim::FindElement(tiller::sim::ChatFrame(kGroup, kGroupChat), L"ViewPanel"));
    EXPECT_FALSE(DockHidden());
    // A later event 9 builds a new panel.
    StartSubType(2);
    EXPECT_TRUE(Panel());
    // One, not two, because the first creation was recorded before the recorder was cleared.
    EXPECT_EQ(CountCalls("MainWinCtrl.Create"), 1);
    // The logic's end with a panel destroys it too.
    m_world.logic = nullptr;
    m_panel = nullptr;
    // The first destroy came from the ended session, the second from releasing the logic while the
    // new panel was still alive.
    EXPECT_EQ(CountCalls("MainWinCtrl.Destroy"), 2);
}

TEST_P(CFLMainPanelTest, UnreadCountsAndTheHistoryButton) {
    StartSubType(2);
    host::ClearHostObjectCalls();
    CJMComPtr<IJMData> msg = Util::Data::NewData();
    Broadcast<IJMSessionEventExt>(L"OnMsgCome", [&](IJMSessionEventExt* p) { p->OnMsgCome(0, kGroup, 0, msg, 0); });
    Broadcast<IJMSessionEventExt>(L"OnMsgCome", [&](IJMSessionEventExt* p) { p->OnMsgCome(0, 30002, 0, msg, 0); });
    CJMComPtr<IJMArray> msgs;
    Util::Data::CreateJMArray(&msgs);
    for (int i = 0; i < 3; ++i) msgs->AddData(Util::Data::NewData());
    Broadcast<IJMDiscussEventExt>(L"OnDiscussMsg", [&](IJMDiscussEventExt* p) { p->OnDiscussMsg(0, kGroup, 0, msgs); });
    // Three broadcasts give two updates: the message for 30002 is dropped. The second update
    // passes 3, the size of the batch, and not a running total of 4.
    EXPECT_EQ(host::HostObjectCalls(),
              (std::vector<std::string>{"MainWinCtrl.UpdateUnreadMsgCount 0,1", "MainWinCtrl.UpdateUnreadMsgCount 0,3"}));
    auto sessionExt = ListenersOf<IJMSessionEventExt>();
    // Exactly one listener shows that the panel is registered once; its return values are then
    // checked directly, which a broadcast does not show.
    ASSERT_EQ(sessionExt.size(), 1u);
    EXPECT_EQ(sessionExt[0]->OnMsgCome(0, kGroup, 0, nullptr, 0), E_INVALIDARG);
    auto history = ListenersOf<IYKQuickBarButtonExt>();
    ASSERT_EQ(history.size(), 1u);
    CJMComPtr<IJMData> bag = Util::Data::NewData();
    // The panel claims the history button by setting bExtHandled in the caller's bag. Without a
    // bag it cannot answer, so the call fails.
    EXPECT_EQ(history[0]->OnMsgHistoryEvt(kGroup, 1, bag), S_OK);
    BOOL bHandled = FALSE;
    bag->GetBool("bExtHandled", &bHandled);
    EXPECT_TRUE(bHandled);
    EXPECT_EQ(history[0]->OnMsgHistoryEvt(kGroup, 1, nullptr), E_FAIL);
}

// While it lives, no bag can be made.
struct NoNewBags {
    // The switch is global to the simulator. Turning it back in the destructor restores it at the
    // end of the scope, even when an assertion leaves the test early.
    NoNewBags() { hearth::sim::SetNewDataFails(true); }
    ~NoNewBags() { hearth::sim::SetNewDataFails(false); }
};

TEST_P(CFLMainPanelTest, ABagThatCannotBeMadeStopsTheStepAndTheTeardownStillRuns) {
    // Made before NoNewBags takes effect, so the failure comes from a bag the panel needs and not
    // from the test's own.
    CJMComPtr<IJMData> start = Bag({{"dwArg0", 2}, {"dwArg1", 0}});
    {
        NoNewBags none;
        EXPECT_EQ(Event(Evt_OnStartSubType, start), E_OUTOFMEMORY);
    }
    EXPECT_FALSE(Panel());
    // Running out of memory must stop the start before anything is built, so there is no half-made
    // panel to undo and the next start event works normally.
    EXPECT_TRUE(host::HostObjectCalls().empty()) << "no window, no control";
    EXPECT_TRUE(tiller::sim::ChatViewCalls().empty());
    EXPECT_EQ(Count(Evt_OnMainPanelBeCreated), 0);
    EXPECT_TRUE(m_chatFrameExt->seen.empty());

    ASSERT_EQ(StartSubType(2), S_OK) << "made once bags can be made again";
    ASSERT_TRUE(Panel());
    tiller::sim::ClearChatViewCalls();
    {
        // Teardown has the opposite rule: it still returns S_OK, destroys the panel, fires the
        // destroy event and resets the mode.
        NoNewBags none;
        EXPECT_EQ(Event(Evt_OnSessionEnded, nullptr), S_OK);
    }
    EXPECT_FALSE(Panel());
    EXPECT_EQ(Count(Evt_OnMainPanelDestroy), 1);
    EXPECT_EQ(m_global.nUIMode, 0);
    // The chat view is packed up without its options.
    EXPECT_EQ(tiller::sim::ChatViewCalls(), (std::vector<tiller::sim::ChatViewCall>{{false, kGroup, kGroupChat, ""}}));
}

INSTANTIATE_TEST_SUITE_P(Modes, CFLMainPanelTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OwnWindow" : "ChatWindow"; });

// The conference's own window closes the session (1000, 13); the close releases the logic,
// and nothing of it is touched afterwards.
class CFLMainPanelWindowTest : public CFLMainPanelTest {};

TEST_P(CFLMainPanelWindowTest, ClosingTheOwnWindowClosesTheSession) {
    StartSubType(4);
    // Start type 4 gives the window a presentation title where type 2 gives a conference title.
    // Index 1 is the call right after MainWin.Create.
    EXPECT_EQ(host::HostObjectCalls()[1], "MainWin.SetPresentationTitle Team");
    CJMComPtr<IZKElement> win = MainWin();
    ASSERT_TRUE(win);
    // Runs while the window's close event is still being handled, so the panel is torn down and
    // released inside its own callback. The test checks that the handler gets through this.
    m_world.onClose = [this] {
        // As the session does: the ended event, then the release of its logics.
        Event(Evt_OnSessionEnded, nullptr);
        m_world.logic = nullptr;
        m_panel = nullptr;
    };
    EXPECT_TRUE(zk::sim::FireEvent(win, CCFLMainPanel::kMainWinCloseEvent));
    EXPECT_EQ(m_world.closes, (std::vector<std::pair<LONG, DWORD>>{{1000, 13}}));
    EXPECT_FALSE(m_panel);
    EXPECT_FALSE(MainWin());
}

// Needs its own suite with only true, since the chat window mode has no conference window to
// close.
INSTANTIATE_TEST_SUITE_P(Modes, CFLMainPanelWindowTest, ::testing::Values(true),
                         [](const auto&) { return "OwnWindow"; });

}  // namespace
