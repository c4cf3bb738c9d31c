// The video-window toolbar: its layout and tip object, the go-back button, and the bubble tips
// on the manual clock (queue, anchors, filler, reports, link clicks, closes by themselves).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfWindowCtrl.h"
#include "HostFixture.h"
#include "ReportRecorder.h"
#include "ToolbarServices.h"
#include "base/CoreUtil.h"
#include "hearth/DataUtil.h"
#include "hearth/JMTimerSim.h"
#include "zk/ToolbarObjectsSim.h"
#include "zk/sim.h"

namespace {

using folio::test::CReportRecorder;

// The toolbar's own events, in order ("0x10066", "0x10065 16").
class CEventLog : public com::CComObjectRootEx, public IZKEventListener {
public:
    FOLIO_COM_MAP(CEventLog, IZKEventListener)
    std::vector<std::string> events;
    // Turns an event into one line of text. The bubble type is added when the data carries one, so
    // a shown bubble logs as 0x10066 alone and a link click on a tip of type 16 as 0x10065 16.
    HRESULT STDMETHODCALLTYPE OnZKEvent(DWORD dwEvent, IZKElement*, IJMData* pParam) override {
        // Enough for 0x, the eight hex digits of a DWORD and the terminator, 11 characters in all.
        char text[16];
        std::snprintf(text, sizeof text, "0x%lX", static_cast<unsigned long>(dwEvent));
        std::string line = text;
        INT nType = 0;
        if (pParam != nullptr && SUCCEEDED(pParam->GetInt("nBubbleTipType", &nType)))
            line += " " + std::to_string(nType);
        events.push_back(line);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnZKNameEvent(LPCWSTR, IZKElement*, IJMData*) override { return S_OK; }
};

// Wires a toolbar to two recorders: m_reports collects what goes out through the core's report
// extension, m_events the toolbar's own bubble events. Services and the report extension are
// registered before the toolbar is made. The tests queue tips, move the manual clock with Advance,
// and then compare the open bubbles with both records.
class JMCFToolbarTest : public folio::testkit::HostFixture {
protected:
    JMCFToolbarTest() {
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        Core().SetPluginName(L"Folio");
        host::OfferToolbarServices(Core());
        com::MakeObject(m_reports);
        com::MakeObject(m_events);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_reports->GetUnknown());
        m_win = zk::sim::NewWin(L"ToolbarWin");
        EXPECT_TRUE(Util::Core::CreateObject(CLSID_JMCFToolbar, com::IidOf<IJMCFToolbar>(), m_toolbar.ppv()));
        // EXPECT_TRUE does not leave the constructor, so a missing toolbar has to stop here before
        // it is used. The tests check again with ASSERT_TRUE.
        if (!m_toolbar) return;
        EXPECT_EQ(m_toolbar->Create(m_win, nullptr), S_OK);
        for (DWORD dwEvent : {kToolbarEvt_BubbleLink, kToolbarEvt_BubbleShown, kToolbarEvt_BubbleClosed})
            com::QueryTo<IZKEventSupporter>(m_toolbar.p())->AddEventListener(dwEvent, m_events);
    }
    ~JMCFToolbarTest() override {
        // The toolbar is taken down while the simulated elements, texts and bubbles it works with
        // are still there; the resets follow.
        if (m_toolbar) m_toolbar->Destroy();
        m_toolbar = nullptr;
        zk::sim::ResetElements();
        zk::sim::ResetText();
        zk::sim::ResetBubbles();
    }

    static CFBubbleTipInfo Tip(LONG nPosType, LPCWSTR pszText, LPCWSTR pszLink, LONG nType, LONG nInterval = 0) {
        CFBubbleTipInfo tip;
        tip.nPosType = nPosType;
        tip.pszText = pszText;
        tip.pszLinkText = pszLink;
        tip.nInterval = nInterval;
        tip.nBubbleTipType = nType;
        return tip;
    }
    std::vector<zk::sim::BubbleState> Open() const { return zk::sim::OpenBubbles(); }
    // The rich text of the one open bubble.
    CJMComPtr<IZKElement> RichText() const {
        // With no bubble or with several open the answer is null, so a test has to make sure that
        // exactly one is open before using the result.
        std::vector<zk::sim::BubbleState> open = Open();
        return open.size() == 1 ? zk::sim::FindElement(open[0].element, L"BubExtText") : nullptr;
    }
    // The name must exist below m_win, since the element found is used at once.
    RECT RectOf(LPCWSTR pszName) const {
        RECT rc{};
        zk::sim::FindElement(m_win, pszName)->GetRect(&rc);
        return rc;
    }

    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> m_reports;
    CJMComPtr<com::CComObjectNoLock<CEventLog>> m_events;
    CJMComPtr<IZKWin> m_win;
    CJMComPtr<IJMCFToolbar> m_toolbar;
};

TEST_F(JMCFToolbarTest, TheLayoutGoesUnderTheParentWithTheTipObjectOnTipsStatic) {
    ASSERT_TRUE(m_toolbar);
    CJMComPtr<IZKElement> spTips = zk::sim::FindElement(m_win, kToolbarTipsStatic);
    ASSERT_TRUE(spTips);
    EXPECT_EQ(zk::sim::StateOf(m_toolbar).parentName, L"ToolbarWin");
    EXPECT_EQ(zk::sim::AttributeOf(spTips, L"tipsType"), L"6");
    EXPECT_EQ(zk::sim::AttributeOf(spTips, L"tipsStyle"), L"CF_AVTips");
    EXPECT_EQ(m_toolbar->SetTipsState(3), S_OK);
    EXPECT_EQ(zk::sim::AttributeOf(spTips, L"tipsState"), L"3");

    CJMComPtr<IJMCFToolbar> spBroken;
    ASSERT_TRUE(Util::Core::CreateObject(CLSID_JMCFToolbar, com::IidOf<IJMCFToolbar>(), spBroken.ppv()));
    // The alias is changed after the object is made and before its Create, which is when the
    // layout is read.
    zk::sim::SetXtmlAlias(L"Folioxtml:", "/nonexistent");
    EXPECT_EQ(spBroken->Create(nullptr, nullptr), E_FAIL);
    EXPECT_EQ(spBroken->SetTipsState(1), S_OK) << "without a tip object nothing happens";
}

// Hiding the button switches autosize off and sets 100 by 24; showing it switches autosize on
// again.
TEST_F(JMCFToolbarTest, HidingTheGoBackButtonGivesTheBarItsFixedSize) {
    ASSERT_TRUE(m_toolbar);
    CJMComPtr<IZKElement> spGoBack = zk::sim::FindElement(m_win, L"GoBackBtn");
    EXPECT_EQ(m_toolbar->SetGoBackBtnHidden(TRUE), S_OK);
    EXPECT_TRUE(zk::sim::StateOf(spGoBack).hidden);
    EXPECT_EQ(zk::sim::AttributeOf(m_toolbar, L"autosize"), L"0");
    SIZE size{};
    m_toolbar->GetSize(&size);
    EXPECT_EQ(size.cx, 100);
    EXPECT_EQ(size.cy, 24);
    EXPECT_EQ(m_toolbar->SetGoBackBtnHidden(FALSE), S_OK);
    EXPECT_FALSE(zk::sim::StateOf(spGoBack).hidden);
    EXPECT_EQ(zk::sim::AttributeOf(m_toolbar, L"autosize"), L"1");
}

// The first tip opens at 50 ms, closes at 50 + 3000 = 3050 and the second opens at 3100. The clock
// stops 1 ms before each of these steps, so a timer that fires early is noticed too.
TEST_F(JMCFToolbarTest, TwoTipsShowFiftyMillisecondsApartWithTheirReports) {
    ASSERT_TRUE(m_toolbar);
    m_toolbar->ShowBubbleTip(Tip(1, L"Hello", L"", 16, 3000));
    m_toolbar->ShowBubbleTip(Tip(3, L"Camera", L"", 17));
    Advance(49);
    EXPECT_TRUE(Open().empty());
    Advance(1);
    ASSERT_EQ(Open().size(), 1u);
    zk::sim::BubbleState shown = Open()[0];
    EXPECT_EQ(shown.switches, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(shown.interval, 3000);
    EXPECT_EQ(shown.maxWidth, 390);
    EXPECT_EQ(shown.arrow, L"BOTTOMLEFT");
    EXPECT_EQ(shown.showCommand, 5);
    // One report although two tips are queued: it goes out when a tip's turn comes, not when it is
    // handed over.
    EXPECT_EQ(m_reports->reports, std::vector<std::wstring>{L"0X80044D4"});
    EXPECT_EQ(m_events->events, std::vector<std::string>{"0x10066"});
    EXPECT_TRUE(HasLog(L"Calyx|ToolbarCtrl", L"DoDataReport bShowOrClick 1 nBubbleType 16"));

    // The first closes by itself after its interval; the second follows 50 ms later.
    Advance(2999);
    EXPECT_EQ(Open().size(), 1u);
    Advance(1);
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(m_events->events, (std::vector<std::string>{"0x10066", "0x10067"}));
    Advance(49);
    EXPECT_TRUE(Open().empty());
    Advance(1);
    ASSERT_EQ(Open().size(), 1u);
    EXPECT_EQ(zk::sim::StateOf(RichText()).text, L"Camera");
    EXPECT_EQ(m_reports->reports, (std::vector<std::wstring>{L"0X80044D4", L"0X80044D5"}));
}

// The bubble's own text is blanks and a line break, their number computed from the measured text
// by integer division. Without a link 51 / 4 is 12, less 2 gives 10; with one 79 / 4 is 19, plus 1
// gives 20.
TEST_F(JMCFToolbarTest, TheFillerOfBlanksSizesTheBubble) {
    ASSERT_TRUE(m_toolbar);
    // Blanks 4 wide, other letters 7: "Hello" 35, "More" 28.
    struct Case {
        LPCWSTR pszText;
        LPCWSTR pszLink;
        std::size_t nBlanks;  // (35 + 16) / 4 - 2; (35 + 28 + 16) / 4 + 1
    } const cases[] = {{L"Hello", L"", 10}, {L"Hello", L"More", 20}};
    for (const Case& c : cases) {
        m_toolbar->ShowBubbleTip(Tip(1, c.pszText, c.pszLink, 0));
        Advance(50);
        ASSERT_EQ(Open().size(), 1u) << c.pszLink;
        EXPECT_EQ(Open()[0].text, std::wstring(c.nBlanks, L' ') + L"\r\n") << c.pszLink;
        // Closed by hand, or the next tip would wait behind this one and its check would see the
        // old filler.
        m_toolbar->CloseBubbleTip();
    }
    // The blank's width and the sum for the link tip, 35 + 28 + 16 = 79.
    EXPECT_TRUE(HasLog(L"Calyx|ToolbarCtrl", L"InternalShowBubbleTip, Width 4 79"));
    // The link tip's rich text: the text, the link, the period, at 8 px.
    m_toolbar->ShowBubbleTip(Tip(1, L"Hello", L"More", 0));
    Advance(50);
    EXPECT_EQ(zk::sim::ControlCallsOf(RichText()),
              (std::vector<std::string>{"SetRichSetting 9 8", "SetDefaultFont", "AppendRun FF000000 arrow Hello",
                                        "AppendLink RSLinkTextHandNode OpeLink More",
                                        "AppendRun FF000000 arrow Conference_Period"}));
}

// Anchors 1 and 2 start from the left edge of the volume control and anchor 3 from the camera
// button, all 3 below the top edge. Position type 5 has no button and opens at 0, 0.
TEST_F(JMCFToolbarTest, AnchorsFollowTheVolumeControlAndCameraButtonAtOneAndAHalfScale) {
    ASSERT_TRUE(m_toolbar);
    zk::sim::SetDPIScale(150);
    const RECT volume = RectOf(L"VolumnCtrl");
    const RECT camera = RectOf(L"OpenCameraBtn");
    // If the layout had placed neither, both rectangles would start at the same point and a mix-up
    // of anchors 1 and 3 would pass unnoticed.
    ASSERT_GT(volume.left, camera.left) << "the layout pass placed both";
    struct Case {
        LONG nPosType;
        LONG x, y;
    } const cases[] = {
        {1, volume.left + 16, volume.top + 3},
        {2, volume.left + 70, volume.top + 3},
        {3, camera.left + 16, camera.top + 3},
        {5, 0, 0},
    };
    for (const Case& c : cases) {
        m_toolbar->ShowBubbleTip(Tip(c.nPosType, L"Tip", L"", 0));
        Advance(50);
        ASSERT_EQ(Open().size(), 1u) << c.nPosType;
        EXPECT_EQ(Open()[0].x, c.x) << c.nPosType;
        EXPECT_EQ(Open()[0].y, c.y) << c.nPosType;
        m_toolbar->CloseBubbleTip();
    }
    m_toolbar->ShowBubbleTip(Tip(1, L"Tip", L"", 0));
    Advance(50);
    // 8 / 1.5 is 5.33, cut to 5.
    EXPECT_EQ(zk::sim::ControlCallsOf(RichText()).front(), "SetRichSetting 9 5") << "8 px in layout units";
}

// One click has three effects: a second report, an event carrying the tip's type, and the close.
// The close frees the place for the queued tip, which again waits its 50 ms.
TEST_F(JMCFToolbarTest, ALinkClickReportsClosesAndTellsTheType) {
    ASSERT_TRUE(m_toolbar);
    m_toolbar->ShowBubbleTip(Tip(1, L"New microphone", L"Settings", 16));
    m_toolbar->ShowBubbleTip(Tip(2, L"Next", L"", 18));
    Advance(50);
    ASSERT_TRUE(zk::sim::ClickLink(RichText(), L"OpeLink"));
    EXPECT_EQ(m_reports->reports, (std::vector<std::wstring>{L"0X80044D4", L"0X80044D8"}));
    EXPECT_EQ(m_events->events, (std::vector<std::string>{"0x10066", "0x10065 16"}));
    EXPECT_TRUE(Open().empty()) << "a close by code raises no 0x10067";
    Advance(50);
    ASSERT_EQ(Open().size(), 1u);
    EXPECT_EQ(zk::sim::StateOf(RichText()).text, L"Next");
}

// The number given to RemoveBubbleTip is the position type of the tips. One tip for anchor 1 is
// open, with one for anchor 3 and another for anchor 1 queued, so removing 3 touches the queue
// alone and removing 1 both queue and bubble.
TEST_F(JMCFToolbarTest, RemovingAnAnchorDropsItsQueuedTipsAndClosesItsOpenOne) {
    ASSERT_TRUE(m_toolbar);
    m_toolbar->ShowBubbleTip(Tip(1, L"Open", L"", 0));
    Advance(50);
    m_toolbar->ShowBubbleTip(Tip(3, L"Queued camera", L"", 0));
    m_toolbar->ShowBubbleTip(Tip(1, L"Queued volume", L"", 0));
    EXPECT_EQ(m_toolbar->RemoveBubbleTip(3), S_OK);
    ASSERT_EQ(Open().size(), 1u) << "only queued tips of anchor 3 go";
    EXPECT_EQ(zk::sim::StateOf(RichText()).text, L"Open");
    EXPECT_EQ(m_toolbar->RemoveBubbleTip(1), S_OK);
    EXPECT_TRUE(Open().empty());
    // Ten times the usual gap, so a tip left in the queue would have opened by now.
    Advance(500);
    EXPECT_TRUE(Open().empty()) << "anchor 1's queued tip went too";
    EXPECT_EQ(zk::sim::BubblesCreated(), 1);

    // A close with no bubble open starts no timer.
    const std::size_t nTimers = hearth::sim::ActiveTimerCount();
    // Compared with the count just before, so timers from other sources do not disturb the check.
    EXPECT_EQ(m_toolbar->CloseBubbleTip(), S_OK);
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), nTimers);
}

TEST_F(JMCFToolbarTest, ATipThatCannotBeShownGivesWayToTheNext) {
    ASSERT_TRUE(m_toolbar);
    // A blank measured 0 wide would divide by zero; a too short text without a link has no room.
    struct Case {
        const char* what;
        LONG nBlank;
        LPCWSTR pszText;
    } const cases[] = {{"a blank of no width", 0, L"Hello"}, {"no room for the filler", 9, L""}};
    for (const Case& c : cases) {
        // In the second case the filler would be (0 + 16) / 9 - 2 = 1 - 2 = -1 blanks, so the tip
        // is dropped.
        zk::sim::SetCharWidth(L' ', c.nBlank);
        m_reports->reports.clear();
        m_toolbar->ShowBubbleTip(Tip(1, c.pszText, L"", 16));
        m_toolbar->ShowBubbleTip(Tip(3, L"Good", L"More", 17));
        Advance(50);
        EXPECT_TRUE(Open().empty()) << c.what;
        EXPECT_EQ(m_reports->reports, std::vector<std::wstring>{L"0X80044D4"}) << c.what << ": reported all the same";
        // Restores the letter widths before the second tip's turn; with a blank still 0 wide that
        // tip could not be measured either.
        zk::sim::ResetText();
        Advance(50);
        ASSERT_EQ(Open().size(), 1u) << c.what << ": the next one shows 50 ms later";
        EXPECT_EQ(zk::sim::StateOf(RichText()).text, L"GoodMoreConference_Period") << c.what;
        m_toolbar->CloseBubbleTip();
        // Lets the wait that follows a close run out, so the next case starts its own 50 ms from a
        // quiet toolbar.
        Advance(50);
    }
    // Without a text object nothing can be measured either.
    zk::sim::SetTextObjectAvailable(false);
    m_toolbar->ShowBubbleTip(Tip(1, L"Hello", L"", 4));
    Advance(50);
    EXPECT_TRUE(Open().empty());
    zk::sim::ResetText();
    // The same tip again, now that text can be measured: the dropped one must not have left the
    // queue stuck.
    m_toolbar->ShowBubbleTip(Tip(1, L"Hello", L"", 4));
    Advance(50);
    EXPECT_EQ(Open().size(), 1u);
}

}  // namespace
