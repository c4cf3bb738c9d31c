// The preview of a share target: its two sizes from the screen's shape, the frame that marks
// the current target, the captions and the resolution line, and the picture's events fired
// again with the target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "screenshare/ChooserRecorders.h"
#include "base/CoreUtil.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "screenshare/choose/CFWindowPreview.h"
#include "tessel/sim.h"
#include "win/DisplaySim.h"
#include "win/GdiSim.h"
#include "zk/sim.h"

namespace {

using folio::testkit::HostFixture;
using folio::testkit::CTargetEventRecorder;

// Fills the second monitor so that its picture has something to show; no test here reads the
// colour back.
constexpr DWORD kGreen = 0xFF00FF00u;

class CFWindowPreviewTest : public HostFixture {
public:
    CFWindowPreviewTest() {
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        // The first monitor is 1920 x 1080 and gives the preview its 16:9 shape; the second is
        // 1280 x 1024 and serves as a target of another shape.
        win::sim::ChangeDisplay({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0},
                                 {RECT{1920, 0, 3200, 1024}, RECT{1920, 0, 3200, 1024}, 1.0}});
        win::sim::FillDesktop(RECT{1920, 0, 3200, 1024}, kGreen);
        m_spHost = zk::sim::NewWin(L"HostWin");
        com::MakeObject(m_spRecorder);
        EXPECT_TRUE(SUCCEEDED(com::MakeObject(m_spPreview)));
        EXPECT_EQ(m_spPreview->Create(m_spHost, nullptr), S_OK);
        CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_spPreview->GetOwnElement());
        // The recorder listens on the control's own element, not on the picture, so it sees only
        // what the preview fires again.
        for (DWORD n = 0; spEvents && n <= 4; ++n) spEvents->AddEventListener(n, m_spRecorder);
    }
    ~CFWindowPreviewTest() override {
        // The preview has to be released before the simulator's elements are reset beneath it. The
        // display then goes back to one monitor, so the next test does not inherit the second.
        m_spPreview = nullptr;
        zk::sim::ResetElements();
        win::sim::ChangeDisplay({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0}});
        win::sim::ResetDisplay();
        win::sim::ResetDesktop();
    }

    // Looks the part up by name at each call, so it shows the state after the latest change.
    CJMComPtr<IZKElement> Part(LPCWSTR pszName) { return zk::sim::FindElement(m_spPreview->GetOwnElement(), pszName); }
    SIZE SizeOf(IZKElement* pElement) {
        SIZE size{};
        pElement->GetSize(&size);
        return size;
    }

    CJMComPtr<IZKWin> m_spHost;
    CJMComPtr<com::CComObjectNoLock<CCFWindowPreview>> m_spPreview;
    CJMComPtr<com::CComObjectNoLock<CTargetEventRecorder>> m_spRecorder;
};

TEST_F(CFWindowPreviewTest, TheLargeAndTheSmallSizeFollowTheScreensShape) {
    struct Case {
        BOOL bSmall;
        // The border adds 6 both ways: 160 x 90 becomes 166 x 96, and 114 x 64 becomes 120 x 70.
        SIZE picture;  // with the border
        SIZE frame;
        bool resolutionShown;
        // Picture, caption and, only when large, the resolution line: 70 + 20 = 90 when small and
        // 96 + 20 + 25 = 141 when large.
        LONG cyControl;
    };
    // 16:9 screen: 160 wide gives 90 high, 114 wide gives 64; caption 20, resolution 25.
    const Case cases[] = {
        {TRUE, {120, 70}, {114, 70}, false, 70 + 20},
        {FALSE, {166, 96}, {160, 100}, true, 96 + 20 + 25},
    };
    // Checked before any SetSmall call. As the preview starts large, the loop's order of small,
    // then large makes both calls real changes.
    EXPECT_EQ(SizeOf(m_spPreview->Picture()).cx, 166) << "built large";
    EXPECT_EQ(SizeOf(m_spPreview->GetOwnElement()).cy, 96 + 20 + 25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bSmall ? "small" : "large");
        ASSERT_EQ(m_spPreview->SetSmall(c.bSmall), S_OK);
        EXPECT_EQ(SizeOf(m_spPreview->Picture()).cx, c.picture.cx);
        EXPECT_EQ(SizeOf(m_spPreview->Picture()).cy, c.picture.cy);
        EXPECT_EQ(SizeOf(Part(L"PreviewFrame1")).cx, c.frame.cx);
        EXPECT_EQ(SizeOf(Part(L"PreviewFrame1")).cy, c.frame.cy);
        RECT rcMargins{};
        Part(L"PreviewFrame1")->GetMargins(&rcMargins);
        EXPECT_EQ(rcMargins.bottom, c.bSmall ? 0 : -2);
        EXPECT_EQ(!zk::sim::StateOf(Part(L"Resolution")).hidden, c.resolutionShown);
        // The resolution line takes the frame's width even in the small size, where it is hidden.
        EXPECT_EQ(SizeOf(Part(L"Resolution")).cx, c.frame.cx);
        EXPECT_EQ(SizeOf(m_spPreview->GetOwnElement()).cx, c.picture.cx);
        EXPECT_EQ(SizeOf(m_spPreview->GetOwnElement()).cy, c.cyControl);
    }
}

TEST_F(CFWindowPreviewTest, TheFrameMarksOnlyTheTargetNowShared) {
    const HMONITOR hSecond = win::sim::MonitorHandle(1);
    m_spPreview->SetTarget(hSecond);
    ASSERT_TRUE(tessel::sim::IsTexture(zk::sim::PictureOf(m_spPreview->Picture()).texture)) << "the monitor's picture";

    ASSERT_EQ(m_spPreview->MarkCurrent(hSecond), S_OK);
    EXPECT_FALSE(zk::sim::StateOf(Part(L"PreviewFrame1")).hidden);
    EXPECT_EQ(zk::sim::AttributeOf(Part(L"PreviewFrame1"), L"style"), L"PreviewFrame");

    // Hidden by hand so that the last check can tell whether MarkCurrent shows the picture again,
    // even for a monitor that is not this preview's target.
    m_spPreview->Picture()->SetHidden(TRUE);
    m_spPreview->MarkCurrent(win::sim::MonitorHandle(0));
    EXPECT_TRUE(zk::sim::StateOf(Part(L"PreviewFrame1")).hidden);
    // The style changes along with the visibility: "PreviewFrame" while marked and
    // "PreviewFrame1", which is also the element's name, otherwise.
    EXPECT_EQ(zk::sim::AttributeOf(Part(L"PreviewFrame1"), L"style"), L"PreviewFrame1");
    EXPECT_FALSE(zk::sim::StateOf(m_spPreview->Picture()).hidden) << "the picture shows again";
}

TEST_F(CFWindowPreviewTest, CaptionsAndTheResolutionLineRoundTrip) {
    m_spPreview->SetIndex(2);
    m_spPreview->ShowMonitorCaption();
    const std::wstring monitor = LoadPluginString(L"Conference_ChooseFull_Screen").GetString();
    // The index counts from zero and the caption from one, so index 2 reads as screen 3.
    EXPECT_EQ(zk::sim::StateOf(Part(L"Caption")).text, monitor + L"3");
    EXPECT_TRUE(zk::sim::StateOf(Part(L"Caption1")).hidden);

    CJMComPtr<IJMData> spIn = Util::Data::NewData();
    spIn->SetString("Caption", L"Report.txt - Editor");
    // The "Caption1" entry is a hidden flag, not a text: FALSE shows the element that
    // ShowMonitorCaption has just hidden.
    spIn->SetBool("Caption1", FALSE);
    ASSERT_EQ(m_spPreview->SetCaptions(spIn), S_OK);
    EXPECT_FALSE(zk::sim::StateOf(Part(L"Caption1")).hidden);
    CJMComPtr<IJMData> spOut;
    ASSERT_EQ(m_spPreview->GetCaptions(&spOut), S_OK);
    CJMBSTR bsCaption;
    spOut->GetString("Caption", &bsCaption);
    EXPECT_STREQ(bsCaption.m_str, L"Report.txt - Editor");
    // Starts as TRUE so that the FALSE below must come from the bag.
    BOOL bHidden = TRUE;
    spOut->GetBool("Caption1", &bHidden);
    EXPECT_FALSE(bHidden);
    EXPECT_EQ(m_spPreview->SetCaptions(nullptr), E_INVALIDARG);
    EXPECT_EQ(m_spPreview->GetCaptions(nullptr), E_INVALIDARG);

    // The small size hides the resolution line, so the check after the next call proves that
    // setting a text brings it back without a change of size.
    m_spPreview->SetSmall(TRUE);
    ASSERT_EQ(m_spPreview->SetResolutionText(L"1280 x 1024"), S_OK);
    EXPECT_FALSE(zk::sim::StateOf(Part(L"Resolution")).hidden) << "shown with its text";
    CJMBSTR bsResolution;
    ASSERT_EQ(m_spPreview->GetResolutionText(&bsResolution), S_OK);
    EXPECT_STREQ(bsResolution.m_str, L"1280 x 1024");
}

TEST_F(CFWindowPreviewTest, ThePicturesEventsCarryTheTargetEvenWhenUnselected) {
    m_spPreview->SetTarget(win::sim::MonitorHandle(1));
    // The handle is cut to its low 32 bits, the width in which the expected events carry it.
    const std::string target = std::to_string(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(win::sim::MonitorHandle(1))));
    for (DWORD n = 0; n <= 4; ++n) zk::sim::FireEvent(m_spPreview->Picture(), n);
    // Events 1 to 3 carry the target; 0 and 4 carry 4294967295, the DWORD with all bits set. Event
    // 2 carries the target although nothing was marked or selected, where the thumbnail sends 0.
    EXPECT_EQ(m_spRecorder->events,
              (std::vector<std::string>{"0 4294967295", "1 " + target, "2 " + target, "3 " + target, "4 4294967295"}));
}

}  // namespace
