// The presentation view made through the host core: its children, the delayed page turns that
// a double click cancels, the paging keys, the view states and modes, the loading text and
// the page number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "JMPptViewCtrl.h"
#include "documents/PageFileKit.h"
#include "window/WindowFixture.h"
#include "zk/ZKElementFlags.h"

namespace {

using folio::test::WindowFixture;

// The layout text as raw bytes for WriteBytes, one byte for each char and no terminating null.
folio::test::Bytes Bytes(const std::string& text) { return folio::test::Bytes(text.begin(), text.end()); }

// The events a view fires on itself, with the "nMode" of their bag (-1 without).
class ViewEvents {
public:
    // Hooks OnEvent to the listed event numbers on the element behind pSource. Events outside the
    // list go unrecorded, so a test has to know what is watched before it reads an empty list as
    // silence.
    void Watch(IUnknown* pSource, std::vector<DWORD> events) {
        CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(pSource);
        for (DWORD dwEvent : events) m_helper.AddEventListener(spElement, dwEvent, &ViewEvents::OnEvent);
    }
    // nMode starts at -1, so an event that comes without a bag is stored with -1. Entries are
    // appended, which keeps the order in which the view fired them.
    HRESULT OnEvent(DWORD dwEvent, IZKElement*, IJMData* pParam) {
        INT nMode = -1;
        if (pParam != nullptr) pParam->GetInt("nMode", &nMode);
        m_raised.push_back({dwEvent, nMode});
        return S_OK;
    }
    // Drops the modes, so that one vector comparison checks both the order and the number of
    // events.
    std::vector<DWORD> Numbers() const {
        std::vector<DWORD> out;
        for (const auto& r : m_raised) out.push_back(r.first);
        return out;
    }
    const std::vector<std::pair<DWORD, INT>>& All() const { return m_raised; }
    void Clear() { m_raised.clear(); }

private:
    std::vector<std::pair<DWORD, INT>> m_raised;
    // Bound to this object through the this pointer. It is declared after m_raised and therefore
    // destroyed before it, so the list outlives the helper that feeds it.
    CZKEventListenerHelper<ViewEvents> m_helper{this};
};

class JMCFPptViewCtrlTest : public WindowFixture {
protected:
    // Watching starts after Create, so events raised while the view is built are not recorded.
    // kShareViewEvt_Click, kShareViewEvt_DoubleClick and kViewEvt_LeaveShare are left out on
    // purpose of the list: tests fire those themselves and want to see the view's answer alone.
    JMCFPptViewCtrlTest() {
        m_spView = Make<IJMPptViewCtrl>();
        EXPECT_EQ(m_spView->Create(nullptr, nullptr), S_OK);
        m_events.Watch(m_spView, {kShareViewEvt_PageBack, kShareViewEvt_PageForward, kShareViewEvt_Exit,
                                  kShareViewEvt_PptModeChanging, kViewEvt_Click});
    }
    // A test that destroys the view itself sets m_spView to null afterwards, which keeps this from
    // calling Destroy a second time.
    ~JMCFPptViewCtrlTest() override {
        if (m_spView) m_spView->Destroy();
    }
    // The slide shown with its toolbar, as the presentation session leaves it.
    void ShowSlide() {
        // The view starts in state 0 and goes through loading, state 1, to the slide, state 2.
        // Asking for the state it is already in gives E_INVALIDARG, so this works once on a fresh
        // view.
        ASSERT_EQ(m_spView->SetViewState(1), S_OK);
        ASSERT_EQ(m_spView->SetViewState(2), S_OK);
    }
    CJMComPtr<IZKElement> Child(const std::wstring& name) { return Find(m_spView, name); }
    bool Hidden(const std::wstring& name) { return State(m_spView, name).hidden; }

    CJMComPtr<IJMPptViewCtrl> m_spView;
    ViewEvents m_events;
};

TEST_F(JMCFPptViewCtrlTest, ChildrenByIndexFrameAndOverlays) {
    // The position is the index passed to GetChildElement. A null entry stands for an index with
    // no child: 5 is a gap between PptTurn and PptWin, and 11 lies past the last name.
    const wchar_t* const names[] = {L"TurnLeft", L"TurnRight", L"ExitShareBtn", L"PageNum", L"PptTurn", nullptr,
                                    L"PptWin", L"Loading", L"ToolbarPanel", L"MaskFrame", L"AnnotationFrame", nullptr};
    for (INT i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // A new empty pointer for each index, so that after a failure EXPECT_FALSE shows nothing
        // was written to it.
        CJMComPtr<IZKElement> spChild;
        if (names[i] == nullptr) {
            EXPECT_EQ(m_spView->GetChildElement(i, &spChild), E_FAIL);
            EXPECT_FALSE(spChild);
            continue;
        }
        ASSERT_EQ(m_spView->GetChildElement(i, &spChild), S_OK);
        EXPECT_EQ(zk::sim::StateOf(spChild).name, names[i]);
    }
    EXPECT_EQ(m_spView->GetChildElement(-1, nullptr), E_FAIL);
    // Index 0 is valid, as the loop has shown, so this failure comes from the null out pointer.
    EXPECT_EQ(m_spView->GetChildElement(0, nullptr), E_FAIL);

    CJMComPtr<IZKElement> spFrame;
    ASSERT_EQ(m_spView->GetVideoFrame(&spFrame), S_OK);
    // Compares the pointers and not the names: the video frame has to be the same object as the
    // PptWin child.
    EXPECT_EQ(spFrame.p(), Child(L"PptWin").p());
    std::vector<CJMComPtr<IZKElement>> overlays;
    ASSERT_EQ(m_spView->GetOverlayElements(&overlays), S_OK);
    ASSERT_EQ(overlays.size(), 2u);
    EXPECT_EQ(overlays[0].p(), Child(L"ToolbarPanel").p());
    EXPECT_EQ(overlays[1].p(), Child(L"MaskFrame").p());

    // A layout without the toolbar panel and the page number: no overlays, no layout, no page.
    folio::test::TempDir dir;
    std::filesystem::create_directories(dir.Path() + "/Conference");
    folio::test::WriteBytes(dir.File("Conference/CFPptShareViewCtrl.xml"),
                            Bytes("<layout><control name=\"CFPptShareWinCtrl\"><frame name=\"PptWin\"/>"
                                  "<frame name=\"Loading\"/></control></layout>"));
    // The alias is where a view looks for its layout on creation. m_spView has loaded its own
    // already, so the switch affects the views made below.
    zk::sim::SetXtmlAlias(L"Folioxtml:", dir.Path());
    CJMComPtr<IJMPptViewCtrl> spBare = Make<IJMPptViewCtrl>();
    ASSERT_EQ(spBare->Create(nullptr, nullptr), S_OK);
    std::vector<CJMComPtr<IZKElement>> none;
    EXPECT_EQ(spBare->GetOverlayElements(&none), E_FAIL);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(spBare->SetViewMode(2), E_FAIL);
    EXPECT_EQ(spBare->SetPageNum(1, 2), E_FAIL);
    EXPECT_EQ(spBare->SetViewState(1), S_OK) << "the elements there still change";
    EXPECT_FALSE(State(spBare, L"Loading").hidden);
    CJMComPtr<IZKElement> spMissing;
    // Index 8 is ToolbarPanel in the table above. This layout has no such frame, so a known index
    // without an element fails in the same way as an unknown one.
    EXPECT_EQ(spBare->GetChildElement(8, &spMissing), E_FAIL);
    spBare->Destroy();
    // No layout at all: E_FAIL and no log line.
    zk::sim::SetXtmlAlias(L"Folioxtml:", dir.Path() + "/none");
    // Empties the log first, so that the count below covers this failed creation alone.
    ClearLogs();
    CJMComPtr<IJMPptViewCtrl> spNone = Make<IJMPptViewCtrl>();
    EXPECT_EQ(spNone->Create(nullptr, nullptr), E_FAIL);
    EXPECT_EQ(CountLogs(L"Calyx|JMCFPptViewCtrl"), 0u);
}

TEST_F(JMCFPptViewCtrlTest, TheToolbarButtonsAnswerTheFrameworkThemselves) {
    for (const wchar_t* name : {L"ToolBarBtnLaserpen", L"ToolBarBtnDrawpen", L"ToolBarBtnEraser", L"TurnLeft",
                                L"TurnRight", L"OpenWhiteBoard"}) {
        SCOPED_TRACE(name);
        CJMComPtr<IZKElement> spButton = Child(name);
        ASSERT_TRUE(spButton);
        // Starts at 7, so the 0 checked below must have been written by GetFlag and is not a
        // leftover.
        DWORD dwFlag = 7;
        EXPECT_EQ(com::QueryTo<IZKElementFlags>(spButton.p())->GetFlag(&dwFlag), S_OK);
        EXPECT_EQ(dwFlag, 0u);
        // Message 1001 is swallowed with result 0, while 1002 is left to the element. A listener
        // that swallowed both would cut the button off from its other messages.
        const Sent quiet = Send(spButton, 1001);
        EXPECT_TRUE(quiet.handled);
        EXPECT_EQ(quiet.hr, 0);
        EXPECT_FALSE(Send(spButton, 1002).handled) << "other messages pass";
    }
    DWORD dwFlag = 0;
    // The exit button is outside the list above and answers S_FALSE, which shows that the S_OK
    // answer belongs to chosen buttons and is not given for every child.
    EXPECT_EQ(com::QueryTo<IZKElementFlags>(Child(L"ExitShareBtn").p())->GetFlag(&dwFlag), S_FALSE);
    EXPECT_TRUE(Look(m_spView, L"ToolbarPanel").autoShowCallBack) << "the panel tells the view, which does nothing";

    // Child still needs the pointer to find TurnLeft after Destroy, so m_spView is set to null
    // last.
    m_spView->Destroy();
    EXPECT_FALSE(Send(Child(L"TurnLeft"), 1001).handled) << "the listener leaves with the view";
    m_spView = nullptr;
}

TEST_F(JMCFPptViewCtrlTest, PageTurnsWaitAndTwoQuickClicksTurnOnePage) {
    ShowSlide();
    // Clicks come at 0 and 50 ms and the turn at 100 ms. Had the second click restarted the wait,
    // the turn would come at 150 ms; had it queued its own, a second turn would show in the 200 ms
    // that follow.
    ASSERT_TRUE(zk::sim::Click(Child(L"TurnRight")));
    Advance(50);
    ASSERT_TRUE(zk::sim::Click(Child(L"TurnRight")));
    EXPECT_TRUE(m_events.Numbers().empty()) << "a turn waits 100 ms";
    Advance(50);
    EXPECT_EQ(m_events.Numbers(), std::vector<DWORD>{kShareViewEvt_PageForward});
    Advance(200);
    EXPECT_EQ(m_events.Numbers().size(), 1u) << "the second click came while the first was pending";

    m_events.Clear();
    ASSERT_TRUE(zk::sim::Click(Child(L"TurnLeft")));
    // The first turn has fired by now, so nothing is pending and the next click is accepted, here
    // in the other direction.
    Advance(100);
    ASSERT_TRUE(zk::sim::Click(Child(L"TurnRight")));
    Advance(100);
    EXPECT_EQ(m_events.Numbers(), (std::vector<DWORD>{kShareViewEvt_PageBack, kShareViewEvt_PageForward}));
}

TEST_F(JMCFPptViewCtrlTest, AClickOnTheSlideTurnsUnlessADoubleClickFollows) {
    ShowSlide();
    CJMComPtr<IZKElement> spSlide = Child(L"PptWin");
    // Message 109 acts as the click on the slide and 113 as the double click. The click alone
    // turns forward, after the same 100 ms as the button.
    zk::sim::SendMessage(spSlide, 109, 0);
    Advance(100);
    EXPECT_EQ(m_events.Numbers(), std::vector<DWORD>{kShareViewEvt_PageForward});

    m_events.Clear();
    zk::sim::SendMessage(spSlide, 109, 0);
    // 40 ms is inside the 100 ms wait, so the turn is still pending and can be taken back. After
    // 100 ms it would already have been fired.
    Advance(40);
    zk::sim::SendMessage(spSlide, 113, 0);
    Advance(200);
    EXPECT_TRUE(m_events.Numbers().empty()) << "the double click took the pending turn back";

    // The annotation surface's own click and double click arrive as the view's events.
    zk::sim::FireEvent(com::QueryTo<IZKElement>(m_spView.p()), kShareViewEvt_Click);
    Advance(40);
    zk::sim::FireEvent(com::QueryTo<IZKElement>(m_spView.p()), kShareViewEvt_DoubleClick);
    Advance(200);
    // Neither event fired here is watched by the fixture, so an empty list 240 ms after the click
    // means that no page turn came out.
    EXPECT_TRUE(m_events.Numbers().empty());

    // In a compact form a click goes to the video layout at once.
    ASSERT_EQ(m_spView->SetViewMode(2), S_OK);
    zk::sim::SendMessage(spSlide, 109, 0);
    // Checked before the clock moves: in mode 2 the click is passed on inside the message itself.
    // The 200 ms below then show that no delayed page turn follows it.
    EXPECT_EQ(m_events.Numbers(), std::vector<DWORD>{kViewEvt_Click});
    Advance(200);
    EXPECT_EQ(m_events.Numbers().size(), 1u);
}

TEST_F(JMCFPptViewCtrlTest, PagingKeysTurnOnlyOnTheKeyMessage) {
    struct Case {
        DWORD msg, key;
        DWORD expected;  // 0: none
    };
    // Keys 32, 34, 39 and 40 turn forward and 33, 37 and 38 back, while 13 and 36 do nothing. Key
    // 39 appears under both messages: it turns with 203 and is ignored with 204.
    const Case cases[] = {{203, 32, kShareViewEvt_PageForward}, {203, 34, kShareViewEvt_PageForward},
                          {203, 39, kShareViewEvt_PageForward}, {203, 40, kShareViewEvt_PageForward},
                          {203, 33, kShareViewEvt_PageBack},    {203, 37, kShareViewEvt_PageBack},
                          {203, 38, kShareViewEvt_PageBack},    {203, 13, 0},
                          {203, 36, 0},                         {204, 39, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.msg) + " " + std::to_string(c.key));
        m_events.Clear();
        // The result is S_OK even for a key that turns nothing, so the events alone tell the cases
        // apart. No slide has been shown, so the keys work in state 0 too.
        EXPECT_EQ(m_spView->OnKeyDown(c.msg, c.key), S_OK);
        // Lets the turn fire before the next row. A turn still pending would swallow the following
        // key, as it does a second click.
        Advance(100);
        EXPECT_EQ(m_events.Numbers(), c.expected == 0 ? std::vector<DWORD>{} : std::vector<DWORD>{c.expected});
    }
}

TEST_F(JMCFPptViewCtrlTest, ViewStatesAndTheirElements) {
    // The rows run in order on one view, so each starts from the state the row before it left. A
    // refused row repeats the flags of its predecessor, which checks that a failed call changes no
    // element. State 3 swaps the annotation surface for the mask, and going back to 2 reverses
    // that.
    struct Case {
        INT state;
        HRESULT hr;
        bool loading, slide, mask, annotation;  // hidden after the call
    };
    // The layout starts with everything but the annotation surface hidden.
    const Case cases[] = {
        {0, E_INVALIDARG, true, true, true, false},   // the current state
        {3, E_FAIL, true, true, true, false},         // the mask only over a shown slide
        {4, E_INVALIDARG, true, true, true, false},
        {-1, E_INVALIDARG, true, true, true, false},
        {1, S_OK, false, true, true, false},
        {3, E_FAIL, false, true, true, false},
        {1, E_INVALIDARG, false, true, true, false},
        {2, S_OK, true, false, true, false},
        {3, S_OK, true, false, false, true},
        {2, S_OK, true, false, true, false},
        {0, S_OK, true, false, true, false},          // nothing changes but the state
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(m_spView->SetViewState(c.state), c.hr);
        EXPECT_EQ(Hidden(L"Loading"), c.loading);
        EXPECT_EQ(Hidden(L"PptWin"), c.slide);
        EXPECT_EQ(Hidden(L"MaskFrame"), c.mask);
        EXPECT_EQ(Hidden(L"AnnotationFrame"), c.annotation);
    }
}

TEST_F(JMCFPptViewCtrlTest, ViewModesLayTheToolbarLoadingAndMaskOut) {
    // The rows share one view and build on each other. The toolbar shows in a single combination,
    // mode 3 in state 2; mode 3 is also the one that picks the big loading form. The last two
    // fields are not compared in the state 2 rows.
    struct Case {
        INT mode;
        INT state;
        bool panelHidden, autoShow, bigHidden, smallHidden;
    };
    const Case cases[] = {
        {1, 1, true, false, true, false},  {2, 1, true, false, true, false},  {3, 1, true, false, false, true},
        {5, 1, true, false, true, false},  {3, 2, false, true, false, true},  {1, 2, true, false, false, true},
    };
    INT nState = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " in state " + std::to_string(c.state));
        // Setting the current state again gives E_INVALIDARG, so the state is changed just where a
        // row differs from the one before.
        if (c.state != nState) {
            ASSERT_EQ(m_spView->SetViewState(c.state), S_OK);
            nState = c.state;
        }
        ASSERT_EQ(m_spView->SetViewMode(c.mode), S_OK);
        INT nMode = 0;
        EXPECT_EQ(m_spView->GetViewMode(&nMode), S_OK);
        EXPECT_EQ(nMode, c.mode);
        EXPECT_EQ(Hidden(L"ToolbarPanel"), c.panelHidden);
        EXPECT_EQ(Look(m_spView, L"ToolbarPanel").autoShow, c.autoShow);
        // The loading frame's forms are laid out only while it shows (state 1).
        if (c.state == 1) {
            EXPECT_EQ(Hidden(L"BigMode"), c.bigHidden);
            EXPECT_EQ(Hidden(L"SmallMode"), c.smallHidden);
        }
    }
    EXPECT_EQ(m_spView->GetViewMode(nullptr), E_FAIL);

    // The mask's wording shows in the full form only.
    ASSERT_EQ(m_spView->SetViewMode(3), S_OK);
    // Accepted because the last row left the view in state 2; the mask is refused unless the slide
    // is shown.
    ASSERT_EQ(m_spView->SetViewState(3), S_OK);
    EXPECT_FALSE(Hidden(L"WordingStatic"));
    EXPECT_TRUE(Hidden(L"ToolbarPanel")) << "no toolbar over the mask";
    // The mode changes while the mask is up, and the wording has to follow at once, without a new
    // SetViewState call.
    ASSERT_EQ(m_spView->SetViewMode(1), S_OK);
    EXPECT_TRUE(Hidden(L"WordingStatic"));
}

TEST_F(JMCFPptViewCtrlTest, AModeChangeIsAskedForNotTaken) {
    EXPECT_EQ(m_spView->OnViewModeChanging(3), S_OK);
    EXPECT_TRUE(m_events.All().empty()) << "3 is the mode already";
    // The view raises a request that carries the wanted mode and keeps its own. The mode moves
    // when SetViewMode is called, so a listener that ignores the request leaves it at 3.
    EXPECT_EQ(m_spView->OnViewModeChanging(2), S_OK);
    ASSERT_EQ(m_events.All().size(), 1u);
    EXPECT_EQ(m_events.All()[0], (std::pair<DWORD, INT>{kShareViewEvt_PptModeChanging, 2}));
    INT nMode = 0;
    m_spView->GetViewMode(&nMode);
    EXPECT_EQ(nMode, 3);
}

TEST_F(JMCFPptViewCtrlTest, LoadingTextByChatTypeAndThePageNumber) {
    // Read before the first call, as the text that types 1, 3 and 4 must leave in place.
    const std::wstring layoutText = State(m_spView, L"LoadingSubText").text;
    for (INT nType : {1, 3, 4}) {
        m_spView->SetLoadingText(30001, nType);
        EXPECT_EQ(State(m_spView, L"LoadingSubText").text, layoutText) << nType;
    }
    for (INT nType : {0, 2}) {
        // A new view for each type, so that type 2 cannot pass on the text that type 0 has set.
        CJMComPtr<IJMPptViewCtrl> spView = Make<IJMPptViewCtrl>();
        ASSERT_EQ(spView->Create(nullptr, nullptr), S_OK);
        spView->SetLoadingText(10001, nType);
        EXPECT_EQ(State(spView, L"LoadingSubText").text, LoadPluginString(L"Conference_DocLoding_SubText_Buddy").str())
            << nType;
        spView->Destroy();
    }

    EXPECT_EQ(m_spView->SetPageNum(3, 12), S_OK);
    EXPECT_EQ(State(m_spView, L"PageNum").text, L"3/12");
    // Takes the label away from a working view: SetPageNum then fails just as it does with a
    // layout that lacks the label.
    Child(L"PageNum")->Destroy();
    EXPECT_EQ(m_spView->SetPageNum(4, 12), E_FAIL);
}

TEST_F(JMCFPptViewCtrlTest, ExitAndTheLeaveEventBothAskToStop) {
    ShowSlide();
    ASSERT_TRUE(zk::sim::Click(Child(L"ExitShareBtn")));
    // The view answers its own leave event with the same exit request as the button. Neither waits
    // for the clock, unlike a page turn.
    zk::sim::FireEvent(com::QueryTo<IZKElement>(m_spView.p()), kViewEvt_LeaveShare);
    EXPECT_EQ(m_events.Numbers(), (std::vector<DWORD>{kShareViewEvt_Exit, kShareViewEvt_Exit}));
}

TEST_F(JMCFPptViewCtrlTest, APendingTurnDiesWithTheView) {
    ShowSlide();
    ASSERT_TRUE(zk::sim::Click(Child(L"TurnRight")));
    // Destroyed at 0 ms with the turn due at 100 ms. The pending turn has to be dropped with the
    // view, or it would fire on a destroyed one.
    m_spView->Destroy();
    Advance(200);
    EXPECT_TRUE(m_events.Numbers().empty());
    m_spView = nullptr;
}

}  // namespace
