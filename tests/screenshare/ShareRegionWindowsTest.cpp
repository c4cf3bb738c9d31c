// The pre-window, the region overlay and its toolbar, driven through their layouts and
// messages as the user drives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "ShareScreenSink.h"
#include "base/VirtualWorkArea.h"
#include "com/ComObject.h"
#include "screenshare/capture/CaptureGeometry.h"
#include "screenshare/region/ShareChooseModleWnd.h"
#include "win/DisplaySim.h"
#include "zk/ZKPaintSim.h"
#include "zk/ChatRichEditSim.h"
#include "zk/sim.h"

namespace {

using folio::testkit::HostFixture;

// Records each event; with bRectPayload the second value is read as a rectangle's address
// while the event runs.
class CRegionSink : public com::CComObjectRootEx, public IShareScreenSink {
public:
    FOLIO_COM_MAP(CRegionSink, IShareScreenSink)
    std::vector<std::string> events;
    bool bRectPayload = false;
    HRESULT STDMETHODCALLTYPE OnShareScreenEvent(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) override {
        std::string text = std::to_string(nEvent) + " " + std::to_string(wParam) + " ";
        if (bRectPayload && lParam != 0) {
            text += win::sim::RectText(*reinterpret_cast<const RECT*>(lParam));
        } else {
            text += std::to_string(lParam);
        }
        events.push_back(text);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved1(LONG, UINT_PTR, LONG_PTR) override { return 0; }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved2(LONG, UINT_PTR, LONG_PTR) override { return 0; }
};

RECT RectOf(IZKElement* pElement) {
    RECT rc{};
    pElement->GetRect(&rc);
    return rc;
}

class ShareRegionWindowsTest : public HostFixture {
public:
    ShareRegionWindowsTest() {
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        win::sim::SetMonitors({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0},
                               {RECT{1920, 0, 3200, 1024}, RECT{1920, 0, 3200, 1024}, 1.0}});
        com::MakeObject(m_spSink);
        m_sinks.Advise(m_spSink.p());
        m_preWnd.SetSink(&m_sinks);
        zk::sim::ClearInvalidated();
    }
    ~ShareRegionWindowsTest() override {
        m_preWnd.Close();
        zk::sim::ResetElements();
        win::sim::ResetDisplay();
    }

    CJMComPtr<IZKElement> Find(const wchar_t* name) { return zk::sim::FindInOpenWindows(name); }
    IZKElement* Overlay() { return m_preWnd.Overlay().Window(); }
    // Opens the overlay through the pre-window's region button.
    void OpenOverlay() {
        m_preWnd.Show(1, win::sim::MonitorHandle(0));
        ASSERT_TRUE(zk::sim::Click(Find(L"ChooseModleBtn")));
        ASSERT_NE(Overlay(), nullptr);
    }
    // Whether the overlay marked the message handled.
    bool Mouse(DWORD dwMsg, LONG x, LONG y) { return zk::sim::SendPointMessage(Overlay(), dwMsg, x, y); }
    void DragOut(POINT from, POINT to) {
        Mouse(ShareWnd::Msg_LButtonDown, from.x, from.y);
        Mouse(ShareWnd::Msg_MouseMove, (from.x + to.x) / 2, (from.y + to.y) / 2);
        Mouse(ShareWnd::Msg_LButtonUp, to.x, to.y);
    }

protected:
    CJMComPtr<com::CComObjectNoLock<CRegionSink>> m_spSink;
    CShareScreenSinkMgr m_sinks;
    ShareChooseModleWnd m_preWnd{nullptr};
};

TEST_F(ShareRegionWindowsTest, ThePreWindowCoversThePrimaryMonitorWithItsTipsPlaced) {
    m_preWnd.Show(3, win::sim::MonitorHandle(1));
    IZKElement* pWin = m_preWnd.Window();
    ASSERT_NE(pWin, nullptr) << testing::PrintToString(zk::sim::CreationFailures().size());
    EXPECT_EQ(win::sim::RectText(RectOf(pWin)), "(0, 0, 1920, 1080)") << "the primary monitor, whichever was chosen";
    EXPECT_EQ(zk::sim::WindowStateOf(pWin).showCommand, 5);
    EXPECT_TRUE(zk::sim::StateOf(pWin).visible);

    const RECT rcFull = RectOf(Find(L"FullModleBtn"));
    for (const wchar_t* tip : {L"FullModleBtnTips", L"ChooseModleBtnTips"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(tip)));
        const RECT rc = RectOf(Find(tip));
        EXPECT_EQ(rc.left, rcFull.left + 84);
        EXPECT_EQ(rc.top, rcFull.top + 231);
        EXPECT_EQ(Capture::Width(rc), 72) << "its size kept";
    }
    EXPECT_EQ(zk::sim::AttributeOf(Find(L"ShareWndTipStatic"), L"align"), L"TOPCENTER");
    EXPECT_TRUE(m_spSink->events.empty());
}

TEST_F(ShareRegionWindowsTest, TheWholeScreenButtonReportsTheModeAndMonitorGiven) {
    const HMONITOR hMonitor = win::sim::MonitorHandle(1);
    m_preWnd.Show(3, hMonitor);
    CJMComPtr<IZKElement> spWin(m_preWnd.Window());
    ASSERT_TRUE(zk::sim::Click(Find(L"FullModleBtn")));
    EXPECT_EQ(m_spSink->events,
              std::vector<std::string>{"2 3 " + std::to_string(reinterpret_cast<LONG_PTR>(hMonitor))});
    EXPECT_TRUE(zk::sim::StateOf(spWin).destroyed);
    EXPECT_EQ(m_preWnd.Window(), nullptr);
    EXPECT_EQ(Overlay(), nullptr) << "no overlay for the whole screen";
}

TEST_F(ShareRegionWindowsTest, TheCloseButtonEndsWithoutAnEvent) {
    m_preWnd.Show(3, win::sim::MonitorHandle(0));
    CJMComPtr<IZKElement> spWin(m_preWnd.Window());
    ASSERT_TRUE(zk::sim::Click(Find(L"CloseBtn")));
    EXPECT_TRUE(m_spSink->events.empty());
    EXPECT_TRUE(zk::sim::StateOf(spWin).destroyed);
    EXPECT_EQ(m_preWnd.Window(), nullptr);
    EXPECT_EQ(zk::sim::ListenersOf(spWin).events, 0u);
}

TEST_F(ShareRegionWindowsTest, AShowingAgainReplacesTheFirst) {
    m_preWnd.Show(3, win::sim::MonitorHandle(0));
    CJMComPtr<IZKElement> spFirst(m_preWnd.Window());
    m_preWnd.Show(3, win::sim::MonitorHandle(1));
    EXPECT_TRUE(zk::sim::StateOf(spFirst).destroyed);
    ASSERT_NE(m_preWnd.Window(), nullptr);
    EXPECT_NE(static_cast<IZKElement*>(m_preWnd.Window()), spFirst.p());
}

TEST_F(ShareRegionWindowsTest, TheRegionButtonOpensTheOverlaySelecting) {
    DPI_AWARENESS_CONTEXT previous = nullptr;
    GetVirtualWorkArea().SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_UNAWARE, &previous);
    OpenOverlay();
    EXPECT_EQ(m_preWnd.Window(), nullptr) << "the pre-window is gone";
    EXPECT_EQ(win::sim::RectText(RectOf(Overlay())), "(0, 0, 1920, 1080)");
    EXPECT_EQ(zk::sim::WindowStateOf(Overlay()).showCommand, 5);
    ASSERT_NE(m_preWnd.Overlay().State(), nullptr);
    EXPECT_EQ(m_preWnd.Overlay().State()->GetKind(), Capture::State_Select);
    CJMComPtr<IZKElement> spTool = zk::sim::FindElement(Overlay(), L"CaptureToolbarFrame");
    ASSERT_TRUE(spTool) << "the toolbar sits in the overlay";
    EXPECT_FALSE(zk::sim::StateOf(spTool).visible) << "hidden until a region is chosen";

    DPI_AWARENESS_CONTEXT during = nullptr;
    GetVirtualWorkArea().SetThreadDpiAwarenessContext(previous, &during);
    EXPECT_EQ(during, DPI_AWARENESS_CONTEXT_UNAWARE) << "the thread's awareness is back";
}

TEST_F(ShareRegionWindowsTest, ADragOutShowsTheToolbarUnderTheRegion) {
    OpenOverlay();
    EXPECT_TRUE(Mouse(ShareWnd::Msg_LButtonDown, 400, 300));
    EXPECT_TRUE(Mouse(ShareWnd::Msg_MouseMove, 500, 400));
    EXPECT_TRUE(Mouse(ShareWnd::Msg_LButtonUp, 700, 500));
    ASSERT_EQ(m_preWnd.Overlay().State()->GetKind(), Capture::State_Adjust);

    CJMComPtr<IZKElement> spTool = zk::sim::FindElement(Overlay(), L"CaptureToolbarFrame");
    EXPECT_TRUE(zk::sim::StateOf(spTool).visible);
    EXPECT_TRUE(zk::sim::StateOf(zk::sim::FindElement(Overlay(), L"ShareTool")).visible);
    EXPECT_EQ(win::sim::RectText(RectOf(spTool)), "(532, 506, 700, 538)") << "right-aligned, 6 below";

    const std::vector<RECT> repaints = zk::sim::InvalidatedRects(Overlay());
    ASSERT_FALSE(repaints.empty());
    EXPECT_EQ(win::sim::RectText(repaints.back()), "(395, 295, 705, 505)");
}

TEST_F(ShareRegionWindowsTest, AMoveWithoutThePressChangesNothing) {
    OpenOverlay();
    EXPECT_TRUE(Mouse(ShareWnd::Msg_MouseMove, 500, 400));
    Mouse(ShareWnd::Msg_LButtonUp, 500, 400);
    EXPECT_EQ(m_preWnd.Overlay().State()->GetKind(), Capture::State_Select);
    EXPECT_TRUE(zk::sim::InvalidatedRects(Overlay()).empty());
}

TEST_F(ShareRegionWindowsTest, ToolbarPlacement) {
    struct Case {
        const char* name;
        POINT from, to;
        const char* expected;
    } const cases[] = {
        {"under the region", {400, 300}, {700, 500}, "(532, 506, 700, 538)"},
        {"near the bottom: above the region", {400, 900}, {700, 1060}, "(532, 862, 700, 894)"},
        {"as tall as the screen: at the top", {400, 0}, {700, 1080}, "(532, 0, 700, 32)"},
        {"narrower than the toolbar at the left edge", {0, 300}, {100, 400}, "(0, 406, 168, 438)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOverlay();
        DragOut(c.from, c.to);
        EXPECT_EQ(win::sim::RectText(RectOf(zk::sim::FindElement(Overlay(), L"CaptureToolbarFrame"))), c.expected);
        m_preWnd.Overlay().End();
    }
}

TEST_F(ShareRegionWindowsTest, ShareBeginReportsTheRegionAtLeastAHundredSquare) {
    struct Case {
        const char* name;
        POINT from, to;
        const char* expected;
    } const cases[] = {
        {"a 40 x 300 region", {200, 100}, {240, 400}, "2 3 (200, 100, 300, 400)"},
        {"a 300 x 40 region", {200, 100}, {500, 140}, "2 3 (200, 100, 500, 200)"},
        {"a large region as it is", {10, 20}, {810, 620}, "2 3 (10, 20, 810, 620)"},
    };
    m_spSink->bRectPayload = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_spSink->events.clear();
        OpenOverlay();
        DragOut(c.from, c.to);
        CJMComPtr<IZKElement> spTool = zk::sim::FindElement(Overlay(), L"CaptureToolbarFrame");
        ASSERT_TRUE(zk::sim::Click(zk::sim::FindElement(Overlay(), L"ShareBegin")));
        EXPECT_EQ(m_spSink->events, std::vector<std::string>{c.expected});
        EXPECT_FALSE(zk::sim::StateOf(Overlay()).visible) << "the overlay is hidden";
        EXPECT_TRUE(zk::sim::StateOf(spTool).destroyed) << "the toolbar is closed";
    }
}

TEST_F(ShareRegionWindowsTest, CancelEscapeAndDoubleClickEndSilently) {
    struct Case {
        const char* name;
        void (*end)(ShareRegionWindowsTest&);
    } const cases[] = {
        {"ShareCancel",
         [](ShareRegionWindowsTest& t) { ASSERT_TRUE(zk::sim::Click(zk::sim::FindElement(t.Overlay(), L"ShareCancel"))); }},
        {"Escape",
         [](ShareRegionWindowsTest& t) {
             bool bHandled = false;
             ASSERT_TRUE(zk::sim::SendMessage(t.Overlay(), ShareWnd::Msg_KeyDown, 27, &bHandled));
             EXPECT_TRUE(bHandled);
         }},
        {"double click",
         [](ShareRegionWindowsTest& t) {
             EXPECT_FALSE(t.Mouse(ShareWnd::Msg_LButtonDblClk, 500, 500)) << "left to the framework";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOverlay();
        DragOut({100, 100}, {400, 300});
        c.end(*this);
        EXPECT_FALSE(zk::sim::StateOf(Overlay()).visible);
        EXPECT_TRUE(m_spSink->events.empty());
    }
}

TEST_F(ShareRegionWindowsTest, OtherKeysGoToTheStateOnly) {
    OpenOverlay();
    bool bHandled = false;
    ASSERT_TRUE(zk::sim::SendMessage(Overlay(), ShareWnd::Msg_KeyDown, 65, &bHandled));
    EXPECT_TRUE(bHandled);
    ASSERT_TRUE(zk::sim::SendMessage(Overlay(), ShareWnd::Msg_KeyUp, 27, &bHandled));
    EXPECT_FALSE(bHandled);
    ASSERT_TRUE(zk::sim::SendMessage(Overlay(), ShareWnd::Msg_905, 0, &bHandled));
    EXPECT_TRUE(bHandled);
    EXPECT_TRUE(zk::sim::StateOf(Overlay()).visible);
}

TEST_F(ShareRegionWindowsTest, ClosingThePreWindowEndsTheOverlay) {
    OpenOverlay();
    m_preWnd.Close();
    EXPECT_FALSE(zk::sim::StateOf(Overlay()).visible);
    EXPECT_TRUE(m_spSink->events.empty());
}

TEST_F(ShareRegionWindowsTest, WithoutLayoutsNothingIsBound) {
    zk::sim::SetXtmlAlias(L"Folioxtml:", testing::TempDir() + "/no-layouts-here");
    m_preWnd.Show(3, win::sim::MonitorHandle(0));
    EXPECT_EQ(m_preWnd.Window(), nullptr);
    m_preWnd.Overlay().Start();
    EXPECT_EQ(Overlay(), nullptr);
    ASSERT_NE(m_preWnd.Overlay().State(), nullptr) << "the overlay still selects, unseen";
    EXPECT_TRUE(m_spSink->events.empty());
}

}  // namespace
