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
#include "tessel/Tessel.h"
#include "tessel/sim.h"
#include "win/Cursor.h"
#include "win/CursorSim.h"
#include "win/Foreground.h"
#include "win/GdiSim.h"
#include "win/ModuleSim.h"
#include "win/Surface.h"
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
        win::sim::ChangeDisplay({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0},
                                 {RECT{1920, 0, 3200, 1024}, RECT{1920, 0, 3200, 1024}, 1.0}});
        com::MakeObject(m_spSink);
        m_sinks.Advise(m_spSink.p());
        m_preWnd.SetSink(&m_sinks);
        zk::sim::ClearInvalidated();
    }
    ~ShareRegionWindowsTest() override {
        m_preWnd.Close();
        zk::sim::ResetElements();
        win::sim::ChangeDisplay({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0}});
        win::sim::ResetDisplay();
        win::sim::ResetDesktop();
        win::sim::ResetCursorAndCapture();
        win::sim::UnloadHostModules();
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

// A desktop whose pixels tell where they are, partly transparent (the shot makes them opaque).
class ShareRegionPictureTest : public ShareRegionWindowsTest {
protected:
    ShareRegionPictureTest() {
        win::sim::ChangeDisplay({{RECT{0, 0, 640, 480}, RECT{0, 0, 640, 440}, 1.0}});
        for (LONG y = 0; y < 480; y += 1)
            for (LONG x = 0; x < 640; x += 1)
                win::sim::SetDesktopPixel(x, y, (static_cast<DWORD>(x % 7) << 28) | (static_cast<DWORD>(x) << 12) |
                                                    static_cast<DWORD>(y));
    }
    static DWORD Opaque(LONG x, LONG y) { return win::sim::DesktopPixel(x, y) | 0xFF000000u; }
};

TEST_F(ShareRegionPictureTest, TheScreenShotIsTheDesktopMadeOpaque) {
    OpenOverlay();
    HGCANVAS hShot = m_preWnd.Overlay().GetScreenShotCanvas();
    ASSERT_NE(hShot, nullptr);
    SIZE size{};
    Tessel::GetCanvasSize(hShot, &size);
    ASSERT_EQ(size.cx, 640);
    ASSERT_EQ(size.cy, 480);
    const std::vector<DWORD> pixels = tessel::sim::CanvasPixels(hShot);
    std::size_t wrong = 0;
    for (LONG y = 0; y < 480; ++y)
        for (LONG x = 0; x < 640; ++x) wrong += pixels[static_cast<std::size_t>(y) * 640 + x] != Opaque(x, y);
    EXPECT_EQ(wrong, 0u);
    EXPECT_FALSE(HasLog(L"ScreenCaptureLog")) << LogText();

    ASSERT_TRUE(zk::sim::SendMessage(Overlay(), ShareWnd::Msg_KeyDown, 27));
    EXPECT_EQ(m_preWnd.Overlay().GetScreenShotCanvas(), nullptr) << "the end frees the shot";
}

TEST_F(ShareRegionPictureTest, ThePaintedOverlayDimsAllButTheRegion) {
    OpenOverlay();
    DragOut({100, 100}, {300, 200});
    HGCANVAS hPicture = zk::sim::Paint(Overlay());
    ASSERT_NE(hPicture, nullptr) << "the overlay paints itself";
    const auto at = [&](LONG x, LONG y) { return tessel::sim::CanvasPixel(hPicture, x, y); };
    const auto dimmed = [](LONG x, LONG y) { return win::surface::Over(Opaque(x, y), 0x99000000u); };
    for (POINT pt : {POINT{50, 50}, POINT{639, 479}, POINT{310, 150}, POINT{200, 210}}) {
        SCOPED_TRACE(std::to_string(pt.x) + ", " + std::to_string(pt.y));
        EXPECT_EQ(at(pt.x, pt.y), dimmed(pt.x, pt.y));
        EXPECT_NE(at(pt.x, pt.y), Opaque(pt.x, pt.y));
    }
    for (POINT pt : {POINT{150, 150}, POINT{280, 190}, POINT{110, 110}}) {
        SCOPED_TRACE(std::to_string(pt.x) + ", " + std::to_string(pt.y));
        EXPECT_EQ(at(pt.x, pt.y), Opaque(pt.x, pt.y));
    }
    EXPECT_EQ(at(250, 100), 0xFF00AEFFu) << "the outline";
    EXPECT_EQ(at(300, 170), 0xFF00AEFFu);
    EXPECT_EQ(at(301, 201), 0xFF00AEFFu) << "the bottom-right point";
    Tessel::DeleteCanvas(hPicture);

    hPicture = zk::sim::Paint(zk::sim::FindElement(Overlay(), L"CaptureToolbarFrame"));
    EXPECT_EQ(hPicture, nullptr) << "only the overlay itself is painted so";
}

TEST_F(ShareRegionPictureTest, ThePreWindowIsTheMask) {
    m_preWnd.Show(3, win::sim::MonitorHandle(0));
    HGCANVAS hPicture = zk::sim::Paint(m_preWnd.Window());
    ASSERT_NE(hPicture, nullptr);
    EXPECT_EQ(tessel::sim::CanvasPixel(hPicture, 0, 0), 0x99000000u);
    EXPECT_EQ(tessel::sim::CanvasPixel(hPicture, 639, 479), 0x99000000u);
    Tessel::DeleteCanvas(hPicture);
}

TEST_F(ShareRegionWindowsTest, ShownTheOverlayTakesTheForegroundTheMouseAndTheSelectionCursor) {
    win::sim::LoadHostModule(L"Optic.dll", {202});
    OpenOverlay();
    HWND hWnd = nullptr;
    m_preWnd.Overlay().Window()->GetHWND(&hWnd);
    ASSERT_NE(hWnd, nullptr);
    zk::sim::SendMessage(Overlay(), ShareWnd::Msg_Shown, 0);
    EXPECT_EQ(GetCapture(), nullptr) << "a hide notice (first field 0) does nothing";
    zk::sim::SendMessage(Overlay(), ShareWnd::Msg_Shown, 1);
    EXPECT_EQ(GetForegroundWindow(), hWnd);
    EXPECT_EQ(GetActiveWindow(), hWnd);
    EXPECT_EQ(GetFocus(), hWnd);
    EXPECT_EQ(GetCapture(), hWnd);
    EXPECT_EQ(win::sim::CurrentCursorName(), L"optic.dll#202");

    zk::sim::SendMessage(Overlay(), ShareWnd::Msg_CaptureLost, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    Mouse(ShareWnd::Msg_LButtonDown, 10, 10);
    EXPECT_EQ(GetCapture(), hWnd) << "held while the button is down";
    Mouse(ShareWnd::Msg_LButtonUp, 50, 50);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ShareRegionWindowsTest, AFailedScreenShotIsOnlyLogged) {
    win::sim::SetGetDCFails(5);
    OpenOverlay();
    EXPECT_TRUE(HasLog(L"ScreenCaptureLog", L"Get screen DC failed! Error code is: 5!")) << LogText();
    EXPECT_TRUE(HasLog(L"ScreenCaptureLog", L"Bitblt the screen to canvas failed! Error code is: "));
    EXPECT_EQ(m_preWnd.Overlay().State()->GetKind(), Capture::State_Select) << "the overlay goes on";
    HGCANVAS hShot = m_preWnd.Overlay().GetScreenShotCanvas();
    ASSERT_NE(hShot, nullptr);
    EXPECT_EQ(tessel::sim::CanvasPixel(hShot, 5, 5), 0u) << "the shot holds what the canvas holds";
    DragOut({10, 10}, {60, 60});
    EXPECT_EQ(m_preWnd.Overlay().State()->GetKind(), Capture::State_Adjust);
}

TEST_F(ShareRegionWindowsTest, WithoutAMonitorAtTheOriginThereIsNoCanvas) {
    win::sim::ChangeDisplay({{RECT{-1280, 0, 0, 1024}, RECT{-1280, 0, 0, 1024}, 1.0}});
    OpenOverlay();
    EXPECT_TRUE(HasLog(L"ScreenCaptureLog", L"Create canvas failed! There may be handle leaks!!!")) << LogText();
    EXPECT_EQ(m_preWnd.Overlay().GetScreenShotCanvas(), nullptr);
}

}  // namespace
