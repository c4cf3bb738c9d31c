// The area chooser as the user drives it over two monitors: hovering and locking windows,
// windows that stand for their monitor, a press dragged into a rectangle, adjusting it, the
// tips and the toolbar, Finish and Exit as share-screen events, and the overlay's picture.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "ChooserRecorders.h"
#include "HostFixture.h"
#include "com/ComObject.h"
#include "hearth/FileUtil.h"
#include "hearth/sim.h"
#include "screenshare/choose/CFChooseAreaCtrl.h"
#include "tessel/sim.h"
#include "win/Cursor.h"
#include "win/CursorSim.h"
#include "win/DisplaySim.h"
#include "win/Gdi.h"
#include "win/sim.h"
#include "zk/ZKTexture.h"
#include "zk/sim.h"

namespace {

using folio::testkit::HostFixture;
using Events = std::vector<std::string>;

constexpr RECT kPrimary{0, 0, 1920, 1080};
constexpr RECT kLeft{-1280, 0, 0, 1024};
constexpr RECT kVs{-1280, 0, 1920, 1080};
constexpr DWORD kOtherProcess = 5151;
constexpr DWORD kMaskPixel = 0xFF202020;

std::string Text(const RECT& rc) { return win::sim::RectText(rc); }
std::string Handle(HWND h) { return std::to_string(reinterpret_cast<UINT_PTR>(h)); }

// The chooser recorder's lines, a rectangle's address shown as the rectangle.
class CEvents : public folio::testkit::CShareEventRecorder {
public:
    HRESULT STDMETHODCALLTYPE OnShareScreenEvent(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) override {
        if (nEvent != ShareEvt_Chosen || (wParam != 1 && wParam != 3) || lParam == 0)
            return CShareEventRecorder::OnShareScreenEvent(nEvent, wParam, lParam);
        events.push_back(std::to_string(nEvent) + " " + std::to_string(wParam) + " " +
                         Text(*reinterpret_cast<const RECT*>(lParam)));
        return S_OK;
    }
};

class CFChooseAreaCtrlTest : public HostFixture {
public:
    CFChooseAreaCtrlTest() {
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        hearth::sim::SetPathAlias(L"Foliores", L"/plugin/res");
        win::sim::ChangeDisplay({{kPrimary, {0, 0, 1920, 1040}, 1.0}, {kLeft, {-1280, 0, 0, 984}, 1.0}});
        com::MakeObject(m_spEvents);
        m_sinks.Advise(m_spEvents);
    }
    ~CFChooseAreaCtrlTest() override {
        if (m_spChooser) m_spChooser->Close();
        m_spChooser = nullptr;
        zk::sim::ResetElements();
        win::sim::ChangeDisplay({{kPrimary, {0, 0, 1920, 1040}, 1.0}});
        win::sim::ResetDisplay();
        win::sim::ResetWindows();
        win::sim::ResetCursorAndCapture();
        hearth::sim::ClearStringTables();
        hearth::sim::SetPathAlias(L"Foliores", L"");
    }

    void Open(LONG nLimitMode = 0, bool bSinks = true) {
        ASSERT_TRUE(SUCCEEDED(com::MakeObject(m_spChooser)));
        if (bSinks) m_spChooser->SetShareScreenSinkMgr(&m_sinks);
        m_spChooser->SetLimitMode(nLimitMode);
        ASSERT_EQ(m_spChooser->CreateChooser(nullptr, nullptr), S_OK);
        Reopen();
    }
    // Shown again: the framework tells the overlay.
    void Reopen() {
        m_spChooser->Show(TRUE);
        zk::sim::SendMessage(Win(), CCFChooseAreaCtrl::Msg_VisibilityChange, 0);
    }
    IZKElement* Win() const { return m_spChooser->ForwardTarget(); }
    CJMComPtr<IZKElement> Find(const wchar_t* name) const { return zk::sim::FindElement(Win(), name); }
    // The pointer at a screen point: the overlay gets it at its own point.
    bool Mouse(DWORD dwMsg, POINT pt) {
        bool bHandled = false;
        zk::sim::SendPointMessage(Win(), dwMsg, POINT{pt.x - kVs.left, pt.y - kVs.top}, &bHandled);
        return bHandled;
    }
    void Move(POINT pt) { Mouse(CCFChooseAreaCtrl::Msg_MouseMove, pt); }
    void Click(POINT pt) {
        Mouse(CCFChooseAreaCtrl::Msg_LButtonDown, pt);
        Mouse(CCFChooseAreaCtrl::Msg_LButtonUp, pt);
    }
    void Draw(POINT from, POINT to) {
        Mouse(CCFChooseAreaCtrl::Msg_LButtonDown, from);
        Move(to);
        Mouse(CCFChooseAreaCtrl::Msg_LButtonUp, to);
    }
    // An element's rectangle on the screen.
    RECT ScreenRect(const wchar_t* name) const {
        RECT rc{};
        Find(name)->GetRect(&rc);
        return RECT{rc.left + kVs.left, rc.top + kVs.top, rc.right + kVs.left, rc.bottom + kVs.top};
    }
    SIZE SizeOf(const wchar_t* name) const {
        SIZE size{};
        Find(name)->GetSize(&size);
        return size;
    }
    bool Visible(const wchar_t* name) const { return zk::sim::StateOf(Find(name)).visible; }
    static HWND Foreign(const RECT& rc, DWORD dwExStyle = 0) {
        const HWND hWnd = win::sim::AddForeignWindow(L"Other", kOtherProcess);
        SetWindowPos(hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER);
        if (dwExStyle != 0) win::sim::SetWindowExStyle(hWnd, dwExStyle);
        return hWnd;
    }

    CJMComPtr<com::CComObjectNoLock<CEvents>> m_spEvents;
    CShareScreenSinkMgr m_sinks;
    CJMComPtr<com::CComObjectNoLock<CCFChooseAreaCtrl>> m_spChooser;
};

TEST_F(CFChooseAreaCtrlTest, OpensOverTheVirtualScreenChoosingWindows) {
    Open();
    RECT rcWin{};
    Win()->GetRect(&rcWin);
    EXPECT_EQ(Text(rcWin), Text(kVs));
    EXPECT_TRUE(m_spChooser->IsWindowMode());
    EXPECT_TRUE(Visible(L"MouseTip"));
    EXPECT_FALSE(Visible(L"Toolbar"));
    EXPECT_FALSE(Visible(L"SizeTip"));
    EXPECT_FALSE(Visible(L"HandleLeftTop")) << "the window look has no handles";
    EXPECT_EQ(zk::sim::StateOf(Find(L"MouseTip")).image, L"/plugin/res/GroupVideo/ShareScreen/MouseTip_window.png");
    // The chooser's cursor on the mask pieces and the frame, not on the toolbar.
    for (const wchar_t* name : {L"MaskAbove", L"MaskRight", L"MaskBelow", L"MaskLeft", L"ChooseFrame"}) {
        SCOPED_TRACE(std::string(name, name + wcslen(name)));
        EXPECT_EQ(zk::sim::LookOf(Find(name)).cursor, L"/plugin/res/GroupVideo/ShareScreen/cursor_arrow.cur")
            << "a plain file path";
    }
    EXPECT_TRUE(zk::sim::LookOf(Find(L"Toolbar")).cursor.empty());
}

TEST_F(CFChooseAreaCtrlTest, AFailedLayoutFailsTheCreation) {
    zk::sim::SetXtmlAlias(L"Folioxtml:", testing::TempDir() + "/no-layouts-here");
    ASSERT_TRUE(SUCCEEDED(com::MakeObject(m_spChooser)));
    EXPECT_EQ(m_spChooser->CreateChooser(nullptr, nullptr), E_FAIL);
}

TEST_F(CFChooseAreaCtrlTest, HoverShowsTheWindowOrTheMonitorUnderTheCursor) {
    const HWND hWnd = Foreign({200, 150, 1000, 750});
    Open();
    const HWND hOverlay = [&] {
        HWND h = nullptr;
        m_spChooser->GetHWND(&h);
        return h;
    }();
    struct Case {
        const char* name;
        POINT pt;
        HWND picked;
        RECT shown;
    };
    const Case cases[] = {
        {"another application's window", {400, 400}, hWnd, {200, 150, 1000, 750}},
        {"the desktop of the primary monitor", {1500, 900}, GetDesktopWindow(), kPrimary},
        {"the desktop of the left monitor", {-600, 500}, GetDesktopWindow(), kLeft},
        {"under the left monitor: no window", {-600, 1050}, nullptr, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Move(c.pt);
        EXPECT_EQ(m_spChooser->PickedWindow(), c.picked);
        EXPECT_EQ(Text(ScreenRect(L"ChooseFrame")), Text(c.shown));
        EXPECT_TRUE(IsWindowEnabled(hOverlay)) << "the overlay takes input again after the query";
    }
    // The mouse tip follows the cursor: right of and below it, or left where it would pass the edge.
    Move({400, 400});
    EXPECT_EQ(ScreenRect(L"MouseTip").left, 413);
    EXPECT_EQ(ScreenRect(L"MouseTip").top, 426);
    Move({1800, 1050});
    EXPECT_EQ(ScreenRect(L"MouseTip").left, 1800 - SizeOf(L"MouseTip").cx - 13);
    EXPECT_EQ(ScreenRect(L"MouseTip").top, 1050 - SizeOf(L"MouseTip").cy - 26);
}

TEST_F(CFChooseAreaCtrlTest, AWindowFillingItsMonitorStandsForItUnlessMaximised) {
    struct Case {
        const char* name;
        RECT rc;
        bool zoomed;
        std::string event;
    };
    const Case cases[] = {
        {"filling the primary monitor", kPrimary, false, "2 3 " + Text(kPrimary)},
        {"the same window maximised", kPrimary, true, "2 2 "},
        {"filling the virtual screen", kVs, false, "2 3 " + Text(kPrimary)},
        {"a normal window", {100, 100, 800, 600}, false, "2 2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND hWnd = Foreign(c.rc);
        if (c.zoomed) win::sim::SetWindowZoomed(hWnd, true, RECT{100, 100, 800, 600});
        Open();
        Move({300, 300});
        Click({300, 300});
        ASSERT_TRUE(m_spChooser->IsLocked());
        zk::sim::Click(Find(L"Finish"));
        const std::string expected = c.event == "2 2 " ? c.event + Handle(hWnd) : c.event;
        EXPECT_EQ(m_spEvents->events, Events{expected});
        EXPECT_FALSE(zk::sim::StateOf(Win()).visible) << "the overlay hides itself";
        m_spChooser->Close();
        m_spChooser = nullptr;
        m_spEvents->events.clear();
        DestroyWindow(hWnd);
        win::sim::ResetWindows();
    }
}

TEST_F(CFChooseAreaCtrlTest, AClickLocksTheWindowAndShowsTheToolbar) {
    const HWND hBelow = Foreign({100, 100, 900, 700});
    const HWND hAbove = Foreign({600, 400, 1400, 800});
    Open();
    Move({300, 300});
    ASSERT_EQ(m_spChooser->PickedWindow(), hBelow);
    ASSERT_EQ(win::sim::TopLevelWindows().back().hWnd, hAbove);
    Click({300, 300});
    EXPECT_TRUE(m_spChooser->IsLocked());
    EXPECT_TRUE(m_spChooser->IsWindowMode()) << "a click is no drag";
    EXPECT_EQ(win::sim::TopLevelWindows().back().hWnd, hBelow) << "brought to the top";
    EXPECT_TRUE(zk::sim::WindowStateOf(Win()).poppedUp) << "and the overlay above it";
    EXPECT_FALSE(Visible(L"MouseTip"));
    EXPECT_TRUE(Visible(L"Toolbar"));
    EXPECT_NE(zk::sim::AttributeOf(Find(L"ChooseFrame"), L"image").find(L"ChoseArea_border.gft"), std::wstring::npos);
    const SIZE bar = SizeOf(L"Toolbar");
    EXPECT_EQ(ScreenRect(L"Toolbar").left, 900 - bar.cx - 1) << "under the lower right corner";
    EXPECT_EQ(ScreenRect(L"Toolbar").top, 701);

    // Locked: the pointer over another window changes nothing.
    Move({1300, 750});
    EXPECT_EQ(m_spChooser->PickedWindow(), hBelow);
    EXPECT_EQ(Text(ScreenRect(L"ChooseFrame")), Text(RECT{100, 100, 900, 700}));

    // A double click on the frame finishes as Finish does; one beside it does not.
    Mouse(CCFChooseAreaCtrl::Msg_LButtonDblClk, {50, 50});
    EXPECT_TRUE(m_spEvents->events.empty());
    Mouse(CCFChooseAreaCtrl::Msg_LButtonDblClk, {300, 300});
    EXPECT_EQ(m_spEvents->events, Events{"2 2 " + Handle(hBelow)});
}

TEST_F(CFChooseAreaCtrlTest, ALockedWindowFillingTheMonitorKeepsItsToolbarInside) {
    Foreign(kPrimary);
    Open();
    Move({300, 300});
    Click({300, 300});
    const SIZE bar = SizeOf(L"Toolbar");
    EXPECT_EQ(ScreenRect(L"Toolbar").left, 1920 - bar.cx - 8);
    EXPECT_EQ(ScreenRect(L"Toolbar").top, 1080 - bar.cy - 8);
    EXPECT_FALSE(zk::sim::WindowStateOf(Win()).poppedUp) << "standing for the monitor, it is not raised";
}

TEST_F(CFChooseAreaCtrlTest, ALayeredWindowWarnsWhenReleased) {
    Foreign({100, 100, 900, 700}, WS_EX_LAYERED);
    Open();
    Move({300, 300});
    Mouse(CCFChooseAreaCtrl::Msg_LButtonDown, {300, 300});
    EXPECT_FALSE(Visible(L"WarningTip"));
    Mouse(CCFChooseAreaCtrl::Msg_LButtonUp, {300, 300});
    EXPECT_TRUE(Visible(L"WarningTip"));
    EXPECT_EQ(ScreenRect(L"InfoTip").left, 103);
    EXPECT_EQ(ScreenRect(L"InfoTip").top, 100 - SizeOf(L"InfoTip").cy + 2);
}

TEST_F(CFChooseAreaCtrlTest, APressDraggedMoreThanSixPixelsDrawsARectangle) {
    Open();
    Mouse(CCFChooseAreaCtrl::Msg_LButtonDown, {500, 500});
    Move({506, 500});
    EXPECT_TRUE(m_spChooser->IsWindowMode()) << "6 pixels: still pointing";
    Move({507, 500});
    EXPECT_FALSE(m_spChooser->IsWindowMode()) << "7 pixels: a rectangle";
    EXPECT_EQ(Text(m_spChooser->Selection()), Text(RECT{500, 500, 507, 500})) << "from the press point";
    EXPECT_TRUE(Visible(L"HandleLeftTop"));
    EXPECT_TRUE(Visible(L"SizeTip"));
    EXPECT_NE(zk::sim::StateOf(Find(L"MouseTip")).image.find(L"MouseTip_rect.png"), std::wstring::npos);
    Move({800, 700});
    EXPECT_EQ(Text(ScreenRect(L"ChooseFrame")), Text(RECT{500, 500, 800, 700}));
    EXPECT_FALSE(Visible(L"Toolbar"));
    Mouse(CCFChooseAreaCtrl::Msg_LButtonUp, {800, 700});
    EXPECT_TRUE(m_spChooser->IsAreaDone());
    EXPECT_TRUE(Visible(L"Toolbar"));
    const SIZE bar = SizeOf(L"Toolbar");
    EXPECT_EQ(ScreenRect(L"Toolbar").left, 800 - bar.cx - 1);
    EXPECT_EQ(ScreenRect(L"Toolbar").top, 701);
    zk::sim::Click(Find(L"Finish"));
    EXPECT_EQ(m_spEvents->events, Events{"2 1 " + Text(RECT{500, 500, 800, 700})});
}

TEST_F(CFChooseAreaCtrlTest, ARectangleIsAdjustedByItsEdgesAndMovedFromInside) {
    Open();
    Mouse(CCFChooseAreaCtrl::Msg_LButtonDown, {600, 500});
    Move({610, 500});
    Move({300, 300});
    Mouse(CCFChooseAreaCtrl::Msg_LButtonUp, {300, 300});
    ASSERT_TRUE(m_spChooser->IsAreaDone());
    EXPECT_EQ(Text(m_spChooser->Selection()), Text(RECT{300, 300, 600, 500})) << "drawn up and left, kept upright";

    struct Case {
        const char* name;
        POINT over;
        const wchar_t* cursor;
        POINT to;
        RECT after;
    };
    const Case cases[] = {
        {"the left edge", {300, 400}, L"sizeWE", {250, 420}, {250, 300, 600, 500}},
        {"the bottom edge", {400, 499}, L"sizeNS", {420, 560}, {250, 300, 600, 560}},
        {"the top right corner", {599, 300}, L"sizeNESW", {650, 280}, {250, 280, 650, 560}},
        {"inside", {400, 400}, L"sizeAll", {450, 380}, {300, 260, 700, 540}},
        {"inside, pushed past the left monitor's edge", {400, 400}, L"sizeAll", {-2000, 400}, {-1280, 260, -880, 540}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Move(c.over);
        EXPECT_EQ(zk::sim::LookOf(Find(L"ChooseFrame")).cursor, c.cursor);
        Mouse(CCFChooseAreaCtrl::Msg_LButtonDown, c.over);
        Move(c.to);
        Mouse(CCFChooseAreaCtrl::Msg_LButtonUp, c.to);
        EXPECT_EQ(Text(m_spChooser->Selection()), Text(c.after));
        EXPECT_EQ(Text(ScreenRect(L"ChooseFrame")), Text(c.after));
    }
    // Outside the bands: the chooser's own cursor again.
    Move({1500, 900});
    EXPECT_NE(zk::sim::LookOf(Find(L"ChooseFrame")).cursor.find(L"cursor_arrow.cur"), std::wstring::npos);
}

TEST_F(CFChooseAreaCtrlTest, FinishKeepsTheRectangleOffTheEdgesAndAtLeastTenSquare) {
    struct Case {
        const char* name;
        POINT from, to;
        std::string event;
    };
    const Case cases[] = {
        {"along the top edge", {100, 0}, {500, 300}, "2 1 " + Text(RECT{100, 7, 500, 300})},
        {"a 7 x 4 drag", {500, 500}, {507, 504}, "2 1 " + Text(RECT{500, 500, 510, 510})},
        {"to the left monitor's corner", {-1000, 600}, {-1280, 1080}, "2 1 " + Text(RECT{-1277, 600, -1000, 1077})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Draw(c.from, c.to);
        ASSERT_TRUE(m_spChooser->IsAreaDone());
        zk::sim::Click(Find(L"Finish"));
        EXPECT_EQ(m_spEvents->events, Events{c.event});
        m_spChooser->Close();
        m_spChooser = nullptr;
        m_spEvents->events.clear();
    }
}

TEST_F(CFChooseAreaCtrlTest, APressReleasedInPlaceInRectangleModeDrawsNothing) {
    Open();
    Draw({500, 500}, {520, 500});
    ASSERT_TRUE(m_spChooser->IsAreaDone());
    // A right click outside the frame goes back to pointing at windows.
    Mouse(CCFChooseAreaCtrl::Msg_RButton, {1500, 900});
    EXPECT_TRUE(m_spChooser->IsWindowMode());
    EXPECT_FALSE(m_spChooser->IsAreaDone());
    EXPECT_TRUE(m_spEvents->events.empty());

    // In rectangle mode with nothing drawn, a press and release in place leaves nothing.
    Mouse(CCFChooseAreaCtrl::Msg_LButtonDown, {500, 500});
    Move({510, 500});
    Move({500, 500});
    Mouse(CCFChooseAreaCtrl::Msg_LButtonUp, {500, 500});
    ASSERT_FALSE(m_spChooser->IsWindowMode());
    EXPECT_FALSE(m_spChooser->IsAreaDone());
    EXPECT_FALSE(Visible(L"Toolbar"));
    EXPECT_FALSE(Visible(L"SizeTip"));
    EXPECT_TRUE(Visible(L"MouseTip"));
    Mouse(CCFChooseAreaCtrl::Msg_LButtonDown, {700, 600});
    Move({900, 800});
    Mouse(CCFChooseAreaCtrl::Msg_LButtonUp, {900, 800});
    EXPECT_EQ(Text(m_spChooser->Selection()), Text(RECT{700, 600, 900, 800})) << "a new rectangle from the press";
}

TEST_F(CFChooseAreaCtrlTest, RightClicksEscapeAndExit) {
    struct Case {
        const char* name;
        bool draw;
        int action;  // 0 right click at the point, 1 Escape, 2 "Exit"
        POINT pt;
        Events events;
        bool stillShown;
    };
    const Case cases[] = {
        {"a right click before drawing cancels", false, 0, {800, 800}, {"1 0 0"}, false},
        {"a right click on a drawn area keeps it", true, 0, {300, 300}, {}, true},
        {"Escape", false, 1, {}, {"1 0 0"}, false},
        {"Escape over a drawn area", true, 1, {}, {"1 0 0"}, false},
        {"Exit", true, 2, {}, {"1 0 0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        if (c.draw) Draw({200, 200}, {400, 400});
        if (c.action == 0) Mouse(CCFChooseAreaCtrl::Msg_RButton, c.pt);
        if (c.action == 1) zk::sim::SendMessage(Win(), CCFChooseAreaCtrl::Msg_KeyDown, 27);
        if (c.action == 2) zk::sim::Click(Find(L"Exit"));
        EXPECT_EQ(m_spEvents->events, c.events);
        EXPECT_EQ(zk::sim::StateOf(Win()).visible, c.stillShown);
        if (c.stillShown) {
            EXPECT_TRUE(m_spChooser->IsAreaDone());
        }
        m_spChooser->Close();
        m_spChooser = nullptr;
        m_spEvents->events.clear();
    }
}

TEST_F(CFChooseAreaCtrlTest, EscapeWhileHiddenAndNoSinkListFireNothing) {
    Open(0, false);
    Draw({200, 200}, {400, 400});
    zk::sim::Click(Find(L"Finish"));
    EXPECT_FALSE(zk::sim::StateOf(Win()).visible) << "Finish without a sink list hides the overlay";
    m_spChooser->SetShareScreenSinkMgr(&m_sinks);
    EXPECT_EQ(m_spChooser->OnKeyDown(27, 0), S_OK);
    EXPECT_TRUE(m_spEvents->events.empty()) << "hidden: Escape does nothing";
}

TEST_F(CFChooseAreaCtrlTest, ShownAgainItStartsOverAndHiddenInRectangleModeShowsTheArrow) {
    Foreign({100, 100, 900, 700});
    Open();
    Draw({1000, 200}, {1400, 500});
    ASSERT_FALSE(m_spChooser->IsWindowMode());
    m_spChooser->Show(FALSE);
    zk::sim::SendMessage(Win(), CCFChooseAreaCtrl::Msg_VisibilityChange, 1);
    EXPECT_EQ(win::sim::CurrentCursorName(), L"IDC_ARROW");
    Reopen();
    EXPECT_TRUE(m_spChooser->IsWindowMode());
    EXPECT_FALSE(m_spChooser->IsAreaDone());
    EXPECT_EQ(m_spChooser->PickedWindow(), nullptr);
    EXPECT_FALSE(Visible(L"Toolbar"));
    Move({300, 300});
    EXPECT_EQ(Text(ScreenRect(L"ChooseFrame")), Text(RECT{100, 100, 900, 700}));
}

TEST_F(CFChooseAreaCtrlTest, SizeTipShowsTheSizeAndWarnsAboveTheLimit) {
    hearth::sim::SetString(L"Folio", L"IDS_FMT_SizeTips_New", L"$WIDTH$ x $HEIGHT$");
    hearth::sim::SetString(L"Folio", L"GVL_ShareAreaMaxSize", L"at most $WIDTH$ x $HEIGHT$");
    struct Case {
        const char* name;
        LONG limit;
        RECT drawn;
        std::wstring size;
        bool warned;
    };
    const Case cases[] = {
        {"960 x 720 with the limit", 3, {100, 100, 1060, 820}, L"960 x 720", false},
        {"961 x 720 with the limit", 3, {100, 100, 1061, 820}, L"961 x 720", true},
        {"960 x 721 with the limit", 3, {100, 100, 1060, 821}, L"960 x 721", true},
        {"961 x 720 without it", 5, {100, 100, 1061, 820}, L"961 x 720", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.limit);
        Mouse(CCFChooseAreaCtrl::Msg_LButtonDown, {c.drawn.left, c.drawn.top});
        Move({c.drawn.left + 10, c.drawn.top});
        Move({c.drawn.right, c.drawn.bottom});
        EXPECT_EQ(zk::sim::StateOf(Find(L"Size")).text, c.size);
        EXPECT_EQ(Visible(L"MaxSize"), c.warned);
        if (c.warned) {
            EXPECT_EQ(zk::sim::StateOf(Find(L"MaxSize")).text, L"at most 960 x 720");
        }
        EXPECT_EQ(ScreenRect(L"InfoTip").left, c.drawn.left + 3);
        m_spChooser->Close();
        m_spChooser = nullptr;
    }
}

TEST_F(CFChooseAreaCtrlTest, TheMaskCoversAllButTheChoice) {
    Open();
    Draw({200, 100}, {600, 400});
    HGTEXTURE hPicture = Util::ZK::PrintFrame(Win(), 0, 0);
    ASSERT_NE(hPicture, nullptr);
    // Overlay points of screen points.
    const auto at = [&](LONG x, LONG y) { return tessel::sim::TexturePixel(hPicture, x - kVs.left, y - kVs.top); };
    struct Case {
        const char* name;
        LONG x, y;
        bool masked;
    };
    const Case cases[] = {
        {"the left monitor", -600, 500, true},
        {"above the rectangle", 400, 50, true},
        {"right of it", 900, 200, true},
        {"below it", 400, 700, true},
        {"left of it", 100, 300, true},
        {"its inner 2 pixels on the left", 201, 170, true},
        {"its inner 2 pixels at the top", 300, 101, true},
        {"just inside that", 202, 170, false},
        {"the middle", 400, 250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DWORD dwPixel = at(c.x, c.y);
        if (c.masked) {
            EXPECT_EQ(dwPixel, kMaskPixel);
        } else {
            EXPECT_EQ(dwPixel >> 24, 0u) << std::hex << dwPixel;
        }
    }
    Tessel::DeleteTexture(hPicture);
}

TEST_F(CFChooseAreaCtrlTest, DumpTellsTheState) {
    Open();
    Draw({200, 100}, {600, 400});
    CJMComPtr<IJMDump> spDump = com::QueryTo<IJMDump>(static_cast<ICFChooseAreaCtrl*>(m_spChooser.p()));
    ASSERT_TRUE(spDump);
    BSTR bs = nullptr;
    ASSERT_EQ(spDump->Dump(&bs), S_OK);
    const std::wstring text = bs;
    SysFreeString(bs);
    EXPECT_NE(text.find(L"rectangle mode, area done"), std::wstring::npos);
    EXPECT_NE(text.find(L"(200, 100, 600, 400)"), std::wstring::npos);
    EXPECT_EQ(spDump->Dump(nullptr), E_POINTER);
    EXPECT_TRUE(com::QueryTo<IZKMessageSupporter>(static_cast<ICFChooseAreaCtrl*>(m_spChooser.p())))
        << "the window's supporter interfaces";
}

}  // namespace
