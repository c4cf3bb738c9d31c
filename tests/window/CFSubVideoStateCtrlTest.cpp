// The frame of the video area while no video is laid out: its pages by state, the entering
// page's timer and the order of what a button click sends.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ConfWindowCtrl.h"
#include "HostFixture.h"
#include "ICFToolbarEventExt.h"
#include "ReportExt.h"
#include "base/CoreUtil.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/sim.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"
#include "window/members/CFSubVideoStateCtrl.h"
#include "zk/sim.h"

namespace {

// The screen share case expects this number as the first value of its data report, written there
// as the literal 10001, so both places have to change together.
constexpr DWORD kSelf = 10001;

// Reports and toolbar commands in one sequence, with the numbered data reports.
class CClickRecorder : public com::CComObjectRootEx, public IReportExt, public ICFToolbarEventExt {
public:
    // Both interfaces sit on one object, so the fixture can register the same recorder twice and
    // the reports and commands land in one list in the order they arrive.
    FOLIO_COM_MAP(CClickRecorder, IReportExt, ICFToolbarEventExt)
    HRESULT STDMETHODCALLTYPE OnReport(LPCWSTR reportId) override {
        seen.push_back("report " + Narrow(reportId));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnToolbarEventEx(LONG nEvent, IJMData* pData) override {
        // The suffix makes a bag visible in the text. The expected entries read plain "command 1"
        // and so on, so a command raised with a bag would fail the comparison.
        seen.push_back("command " + std::to_string(nEvent) + (pData != nullptr ? " with a bag" : ""));
        return S_OK;
    }
    // Each wide character is cut to one char, which keeps plain ASCII names and ids intact but not
    // other text. A null pointer gives an empty string.
    static std::string Narrow(LPCWSTR psz) {
        std::string out;
        for (; psz != nullptr && *psz != L'\0'; ++psz) out += static_cast<char>(*psz);
        return out;
    }
    std::vector<std::string> seen;
};

// Sets up what the control needs before it is made: the own number, the layout alias, the string
// table and the recorder. The tests call Make themselves, because some need a bag and one needs
// Create to fail.
class CFSubVideoStateCtrlTest : public folio::testkit::HostFixture {
protected:
    CFSubVideoStateCtrlTest() {
        keelson::sim::SetSelfUin(kSelf);
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        const std::string path = testing::TempDir() + "/substate-strings.txt";
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before LoadStringTable reads it. "Conference_Video_Entering_BYMUTEXNAME" carries
        // the placeholder that the first test sees replaced by "Team A".
        std::ofstream(path) << "Conference_Video_Entering_BYMUTEXNAME=Entering $MUTEXNAME$\n"
                               "Conference_Video_FullSharePPT=Title of a presentation\n"
                               "Conference_Video_FullWatchingSharing=Watching a screen\n"
                               "Conference_Video_FullWatchingPPT=Watching a presentation\n";
        EXPECT_TRUE(hearth::sim::LoadStringTable(CoreGetPluginName().GetString(), path, nullptr));
        keelson::sim::ClearDataReports();
        com::MakeObject(m_spRecorder);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr,
                                 static_cast<IReportExt*>(m_spRecorder.p()));
        Core().RegisterExtension(com::IidOf<ICFToolbarEventExt>(), GUID_NULL, nullptr,
                                 static_cast<ICFToolbarEventExt*>(m_spRecorder.p()));
        // The observer captures this fixture and writes through m_spRecorder. It has to be removed
        // before the fixture goes, which the destructor does first. Its text joins id, two values,
        // text and flag with blanks, the id in decimal.
        keelson::sim::SetDataReportObserver([this](const keelson::sim::DataReportRecord& r) {
            m_spRecorder->seen.push_back("data " + std::to_string(r.reportId) + " " + std::to_string(r.value1) + " " +
                                         std::to_string(r.value2) + " " + CClickRecorder::Narrow(r.text1.c_str()) +
                                         " " + std::to_string(r.flag));
        });
        m_spParent = zk::sim::NewFrame(L"ViewFrame");
    }
    ~CFSubVideoStateCtrlTest() override {
        keelson::sim::SetDataReportObserver(nullptr);
        // The pointer is null when a test never made a control. After the destroy test this is a
        // second Destroy, and after the failed Create it runs on a control that has no layout, so
        // Destroy has to tolerate both.
        if (m_spCtrl) m_spCtrl->Destroy();
        m_spCtrl = nullptr;
        hearth::sim::ClearStringTables();
    }

    // The control made the way the main control makes it, under a parent frame.
    void Make(IJMData* pBag = nullptr) {
        // A failed ASSERT leaves only this helper, not the calling test, so a test that continues
        // after it may hold a null or half-made control.
        ASSERT_TRUE(SUCCEEDED(Core().CreateObject(CLSID_CFSubVideoStateCtrl, com::IidOf<ICFSubVideoStateCtrl>(),
                                                   m_spCtrl.ppv())));
        ASSERT_EQ(m_spCtrl->Create(m_spParent, pBag), S_OK);
    }
    CJMComPtr<IZKElement> Element(LPCWSTR pszName) { return zk::sim::FindElement(m_spParent, pszName); }
    // Which of the three pages show: "E", "I", "S" or "-" each.
    std::string Pages() {
        std::string out;
        // Relies on the control's first three children being the entering, idle and share pages in
        // that order. With only the second one not hidden the result is "-I-"; with fewer than
        // three children the string is shorter and the comparisons fail.
        const std::vector<CJMComPtr<IZKElement>> pages = zk::sim::ChildrenOf(m_spCtrl);
        for (std::size_t i = 0; i < 3 && i < pages.size(); ++i)
            out += zk::sim::StateOf(pages[i]).hidden ? '-' : "EIS"[i];
        return out;
    }
    std::wstring Text(LPCWSTR pszName) { return zk::sim::StateOf(Element(pszName)).text; }
    bool Shown(LPCWSTR pszName) { return !zk::sim::StateOf(Element(pszName)).hidden; }
    // Reads the state through the implementation class. The cast holds because the fixture creates
    // the object under CLSID_CFSubVideoStateCtrl; another class behind that id would break it.
    LONG State() { return static_cast<CFSubVideoStateCtrl*>(m_spCtrl.p())->State(); }
    static CJMComPtr<IJMData> ShareBag(DWORD dwType) {
        CJMComPtr<IJMData> sp = Util::Data::NewData();
        sp->SetDWord("dwShareType", dwType);
        return sp;
    }

    CJMComPtr<com::CComObjectNoLock<CClickRecorder>> m_spRecorder;
    CJMComPtr<IZKFrame> m_spParent;
    CJMComPtr<ICFSubVideoStateCtrl> m_spCtrl;
};

TEST_F(CFSubVideoStateCtrlTest, CreateShowsTheEnteringPageWithTheNameAndTurnsIdleAfterFiveSeconds) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    // The name travels in the creation bag under "bsArg0" and replaces the placeholder in the
    // loaded string.
    spBag->SetString("bsArg0", L"Team A");
    Make(spBag);
    EXPECT_EQ(Pages(), "E--");
    EXPECT_EQ(Text(L"EnteringText"), L"Entering Team A");
    EXPECT_FALSE(Shown(L"SharePPTBtn")) << "the document share is not offered here";
    EXPECT_TRUE(Shown(L"ShareScreenBtn"));
    // The two steps pin the limit from both sides: still state 1 after 4999 ms, state 2 at exactly
    // 5000 ms.
    Advance(4999);
    EXPECT_EQ(State(), 1);
    Advance(1);
    EXPECT_EQ(State(), 2);
    EXPECT_EQ(Pages(), "-I-");
}

TEST_F(CFSubVideoStateCtrlTest, AnEmptyNameLeavesTheLayoutsText) {
    // The lambda is called at once and returns the text after creation. With an empty name the
    // placeholder string would give "Entering " with nothing behind it; the expected text is the
    // layout's own instead.
    const std::wstring layoutText = [&] {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetString("bsArg0", L"");
        Make(spBag);
        return Text(L"EnteringText");
    }();
    EXPECT_EQ(layoutText, L"Entering the conference");
}

TEST_F(CFSubVideoStateCtrlTest, TheEnteringTimerDoesNothingOnceAnotherStateCameAndCanBeStopped) {
    Make();
    // The timer started by Create is still pending when state 4 arrives, so the next 5000 ms cover
    // the moment it would have ended the entering page.
    m_spCtrl->SetState(4, ShareBag(1), FALSE);
    Advance(5000);
    EXPECT_EQ(State(), 4) << "the timer only ends the entering page";
    EXPECT_EQ(Pages(), "--S");
    // EndEntering outside state 1 does nothing either.
    m_spCtrl->EndEntering();
    EXPECT_EQ(State(), 4);

    // Going back to state 1 starts a new timer, and stopping it leaves the page standing past 5000
    // ms. EndEntering does not depend on the timer and still leads to state 2.
    m_spCtrl->SetState(1, nullptr, FALSE);
    m_spCtrl->StopEnteringTimer();
    Advance(6000);
    EXPECT_EQ(State(), 1) << "the stopped timer does not fire";
    m_spCtrl->EndEntering();
    EXPECT_EQ(State(), 2);
}

struct ShareCase {
    const char* what;
    LONG nState;
    // A case with a subtitle needs a type of 0 or more, because the loop writes the subtitle into
    // the bag without checking that there is one.
    int nShareType;  // -1: no bag
    // Null means that "strSubTitle" is not put into the bag, and the test then expects the
    // subtitle element to be hidden.
    const wchar_t* subtitle;
    const wchar_t* title;
    bool docPicture;
};

TEST_F(CFSubVideoStateCtrlTest, TheSharePageByStateAndShareType) {
    // Type 3 selects the document picture and a presentation title, and the state decides which
    // title: 4 gives the watching text, 3 the own one. Any other type here falls to the screen
    // picture and "Watching a screen", even in state 3, as the last row shows.
    const ShareCase cases[] = {
        {"watching a screen without a bag", 4, -1, nullptr, L"Watching a screen", false},
        {"watching a document", 4, 3, nullptr, L"Watching a presentation", true},
        {"watching a screen of type 1", 4, 1, nullptr, L"Watching a screen", false},
        {"own presentation with a subtitle", 3, 3, L"slides.pptx", L"Title of a presentation", true},
        {"own share of another type loses the presentation title", 3, 2, L"notes", L"Watching a screen", false},
    };
    Make();
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.what);
        CJMComPtr<IJMData> spBag;
        if (c.nShareType >= 0) spBag = ShareBag(static_cast<DWORD>(c.nShareType));
        if (c.subtitle != nullptr) spBag->SetString("strSubTitle", c.subtitle);
        // Going through idle makes every round a real change. The first three rows all use state
        // 4, and an unforced repeat of the same state would be ignored, leaving the previous row's
        // title in place.
        m_spCtrl->SetState(2, nullptr, FALSE);
        EXPECT_FALSE(zk::sim::StateOf(Element(L"ShareTitle")).visible) << "the share page is hidden while idle";
        ASSERT_EQ(m_spCtrl->SetState(c.nState, spBag, FALSE), S_OK);
        EXPECT_EQ(Pages(), "--S");
        EXPECT_TRUE(Shown(L"ExitFullScreenBtn"));
        EXPECT_EQ(Text(L"ShareTitle"), c.title);
        EXPECT_EQ(Shown(L"ShareSubTitle"), c.subtitle != nullptr);
        if (c.subtitle != nullptr) {
            EXPECT_EQ(Text(L"ShareSubTitle"), c.subtitle);
        }
        EXPECT_EQ(Shown(L"LoadingImageDoc"), c.docPicture);
        EXPECT_EQ(Shown(L"LoadingImageScreen"), !c.docPicture);
    }
}

TEST_F(CFSubVideoStateCtrlTest, AnUnchangedStateDoesNothingUnlessForced) {
    Make();
    m_spCtrl->SetState(4, ShareBag(3), FALSE);
    EXPECT_EQ(Text(L"ShareTitle"), L"Watching a presentation");
    // The same state with another bag is ignored ...
    m_spCtrl->SetState(4, ShareBag(1), FALSE);
    EXPECT_EQ(Text(L"ShareTitle"), L"Watching a presentation");
    EXPECT_TRUE(Shown(L"LoadingImageDoc"));
    // ... and rebuilt when forced.
    m_spCtrl->SetState(4, ShareBag(1), TRUE);
    EXPECT_EQ(Text(L"ShareTitle"), L"Watching a screen");
    EXPECT_TRUE(Shown(L"LoadingImageScreen"));

    // The idle page: hidden by hand, shown again only when forced.
    m_spCtrl->SetState(2, nullptr, FALSE);
    // Hiding the idle page behind the control's back shows whether SetState touches it: the
    // unforced repeat leaves "---", the forced one brings the page back.
    zk::sim::ChildrenOf(m_spCtrl)[1]->SetHidden(TRUE);
    m_spCtrl->SetState(2, nullptr, FALSE);
    EXPECT_EQ(Pages(), "---");
    m_spCtrl->SetState(2, nullptr, TRUE);
    EXPECT_EQ(Pages(), "-I-");

    // The entering page restarts its timer when forced.
    m_spCtrl->SetState(1, nullptr, FALSE);
    // By the second step 6000 ms have passed since the first start but only 3000 since the forced
    // restart, so state 1 still holds. The last 2000 complete the 5000 ms of the new timer.
    Advance(3000);
    m_spCtrl->SetState(1, nullptr, TRUE);
    Advance(3000);
    EXPECT_EQ(State(), 1);
    Advance(2000);
    EXPECT_EQ(State(), 2);
}

TEST_F(CFSubVideoStateCtrlTest, StateFiveEndsIdleAndOtherNumbersAreOnlyRecorded) {
    Make();
    m_spCtrl->SetState(4, nullptr, FALSE);
    // 5 is a request rather than a state that stays: it is recorded as 2 and shows the idle page.
    // A number such as 9 is stored as given, while the page of the state before it remains.
    m_spCtrl->SetState(5, nullptr, FALSE);
    EXPECT_EQ(State(), 2);
    EXPECT_EQ(Pages(), "-I-");
    // Already idle: 5 still ends in 2.
    m_spCtrl->SetState(5, nullptr, FALSE);
    EXPECT_EQ(State(), 2);
    m_spCtrl->SetState(9, nullptr, FALSE);
    EXPECT_EQ(State(), 9);
    EXPECT_EQ(Pages(), "-I-") << "an unknown state changes no page";
}

TEST_F(CFSubVideoStateCtrlTest, EachButtonCountsItsClickThenRaisesItsCommand) {
    Make();
    // Each list is compared whole and in order, so an extra entry fails as well as a missing one.
    // The click report comes before the command, and the screen share puts its data report ahead
    // of both.
    struct {
        LPCWSTR button;
        std::vector<std::string> seen;
    } const cases[] = {
        {L"StartVideoBtn", {"report 0X8004785", "command 1"}},
        {L"ShareScreenBtn",
         {"data " + std::to_string(0x800A4B6) + " 10001 0 CFSubVideoStateCtrl 3", "report 0X8004786", "command 6"}},
        {L"ShareSWBOardBtn", {"report 0X8006EAE", "command 8"}},
        // Hidden, still bound: raised as the framework would.
        {L"SharePPTBtn", {"report 0X8004787", "command 7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CClickRecorder::Narrow(c.button));
        m_spRecorder->seen.clear();
        CJMComPtr<IZKElement> spButton = Element(c.button);
        ASSERT_TRUE(spButton);
        // The event goes straight to the element, so the hidden presentation button is exercised
        // like the others.
        zk::sim::FireEvent(spButton, ZKEvent_Click);
        EXPECT_EQ(m_spRecorder->seen, c.seen);
    }
}

TEST_F(CFSubVideoStateCtrlTest, DestroyUnbindsTheButtonsAndEndsTheTimer) {
    Make();
    // The button is fetched and held before Destroy, since a later search under the parent might
    // no longer find it. Firing a click at it afterwards shows whether the control is still bound.
    CJMComPtr<IZKElement> spButton = Element(L"StartVideoBtn");
    m_spCtrl->Destroy();
    CFSubVideoStateCtrl* const pCtrl = static_cast<CFSubVideoStateCtrl*>(m_spCtrl.p());
    // 6000 ms is past the 5000 ms limit, so a timer still alive would have moved the state to 2.
    // The smart pointer keeps the object itself alive for the reading.
    Advance(6000);
    EXPECT_EQ(pCtrl->State(), 1) << "no timer outlives the destroy";
    m_spRecorder->seen.clear();
    zk::sim::FireEvent(spButton, ZKEvent_Click);
    EXPECT_TRUE(m_spRecorder->seen.empty());
}

TEST_F(CFSubVideoStateCtrlTest, CreateFailsWithoutItsLayout) {
    // The alias points at a folder without layouts before the control is created. Make is not used
    // because it asserts S_OK, while this test expects E_FAIL and no child left under the parent.
    zk::sim::SetXtmlAlias(L"Folioxtml:", testing::TempDir() + "/no-layouts-here");
    ASSERT_TRUE(SUCCEEDED(Core().CreateObject(CLSID_CFSubVideoStateCtrl, com::IidOf<ICFSubVideoStateCtrl>(),
                                               m_spCtrl.ppv())));
    EXPECT_EQ(m_spCtrl->Create(m_spParent, nullptr), E_FAIL);
    EXPECT_TRUE(zk::sim::ChildrenOf(m_spParent).empty());
    zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
}

}  // namespace
