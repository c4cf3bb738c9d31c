// The monitor queries by point and by handle, and the member-list lookup.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "screenshare/capture/CaptureUtil.h"
#include "screenshare/capture/ScreenShot.h"
#include "tessel/Tessel.h"
#include "tessel/sim.h"
#include "win/DisplaySim.h"
#include "win/Gdi.h"
#include "win/GdiSim.h"
#include "win/Window.h"
#include "zk/sim.h"

namespace {

using folio::testkit::HostFixture;

class CaptureUtilTest : public HostFixture {
public:
    CaptureUtilTest() {
        win::sim::SetMonitors({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0},
                               {RECT{1920, 0, 3200, 1024}, RECT{1920, 24, 3200, 1024}, 1.0}});
    }
    ~CaptureUtilTest() override { win::sim::SetMonitors({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0}}); }
};

TEST_F(CaptureUtilTest, TheMonitorOfAPointAndItsRectangles) {
    struct Case {
        const char* name;
        LONG x, y;
        HMONITOR expected;
    };
    const Case cases[] = {
        {"on the first", 100, 100, win::sim::MonitorHandle(0)},
        {"on the second", 2000, 500, win::sim::MonitorHandle(1)},
        {"outside every monitor", 5000, 5000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HMONITOR h = win::sim::MonitorHandle(1);
        EXPECT_EQ(GetMonitorFromPoint(c.x, c.y, &h), S_OK);
        EXPECT_EQ(h, c.expected);
    }
    EXPECT_EQ(GetMonitorFromPoint(1, 1, nullptr), E_INVALIDARG);

    RECT rc{};
    EXPECT_EQ(GetMonitorRect(win::sim::MonitorHandle(1), &rc, FALSE), S_OK);
    EXPECT_EQ(rc.left, 1920);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(GetMonitorRect(win::sim::MonitorHandle(1), &rc, TRUE), S_OK);
    EXPECT_EQ(rc.top, 24) << "the work area";
    EXPECT_EQ(GetMonitorRect(nullptr, &rc, FALSE), E_INVALIDARG);
    EXPECT_EQ(GetMonitorRect(win::sim::MonitorHandle(0), nullptr, FALSE), E_INVALIDARG);
}

TEST_F(CaptureUtilTest, TheRectangleOfAPointFallsBackToThePrimaryMonitor) {
    struct Case {
        const char* name;
        LONG x, y;
        BOOL bWorkArea;
        RECT expected;
    };
    const Case cases[] = {
        {"the second's work area", 2000, 500, TRUE, {1920, 24, 3200, 1024}},
        {"the second's whole rectangle", 2000, 500, FALSE, {1920, 0, 3200, 1024}},
        {"outside every monitor: the primary", 5000, 5000, TRUE, {0, 0, 1920, 1040}},
    };
    for (const Case& c : cases) {
        RECT rc{};
        ASSERT_EQ(GetMonitorRectFromPoint(c.x, c.y, &rc, c.bWorkArea), S_OK) << c.name;
        EXPECT_EQ(rc.left, c.expected.left) << c.name;
        EXPECT_EQ(rc.top, c.expected.top) << c.name;
        EXPECT_EQ(rc.right, c.expected.right) << c.name;
        EXPECT_EQ(rc.bottom, c.expected.bottom) << c.name;
    }
    EXPECT_EQ(GetMonitorRectFromPoint(1, 1, nullptr, TRUE), E_INVALIDARG);
}

TEST_F(CaptureUtilTest, TheMemberListIsFoundByNameAndKind) {
    CJMComPtr<IZKFrame> spPanel = zk::sim::NewFrame(L"Panel");
    zk::sim::NewFrame(L"GroupMemList", spPanel);  // a frame of that name is no member list
    CJMComPtr<IZKMemberListCtrl> spList;
    EXPECT_FALSE(FindChildMemberList(spPanel, L"GroupMemList", &spList));
    EXPECT_FALSE(spList);
    EXPECT_FALSE(FindChildMemberList(spPanel, L"DiscussMemList", &spList));
    CJMComPtr<IZKElement> spReal = zk::sim::NewTypedElement(L"memberlist", L"DiscussMemList", spPanel);
    ASSERT_TRUE(FindChildMemberList(spPanel, L"DiscussMemList", &spList));
    EXPECT_EQ(com::QueryTo<IZKElement>(spList.p()).p(), spReal.p());
    spList = nullptr;
    EXPECT_FALSE(FindChildMemberList(nullptr, L"DiscussMemList", &spList));
    EXPECT_FALSE(FindChildMemberList(spPanel, L"DiscussMemList", nullptr));
}

TEST(FitToAspectTest, ShrinksOneSideToTheRatio) {
    struct Case {
        const char* name;
        SIZE box;
        LONG w, h;
        SIZE expected;
    } const cases[] = {
        {"landscape source", {200, 200}, 1920, 1080, {200, 112}},
        {"portrait source", {200, 200}, 1080, 1920, {112, 200}},
        {"same ratio", {160, 90}, 1920, 1080, {160, 90}},
        {"wide box, square source", {400, 100}, 50, 50, {100, 100}},
        {"a 65535 x 65535 box to a large source", {65535, 65535}, 65535, 32767, {65535, 32767}},
        {"a 65535 x 65535 box to a tall source", {65535, 65535}, 40000, 65535, {40000, 65535}},
        {"a source without width: unchanged", {200, 200}, 0, 1080, {200, 200}},
        {"a source without height: unchanged", {200, 200}, 1920, 0, {200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SIZE size = c.box;
        FitToAspect(&size, c.w, c.h);
        EXPECT_EQ(size.cx, c.expected.cx);
        EXPECT_EQ(size.cy, c.expected.cy);
    }
    FitToAspect(nullptr, 10, 10);
}

// The desktop's pixels tell where they are; a window of the test's own draws itself red.
class CapturePictureTest : public HostFixture {
protected:
    static constexpr DWORD kRed = 0xFFFF0000u;
    static DWORD Desktop(LONG x, LONG y) { return 0xFF000000u | (static_cast<DWORD>(x) << 12) | static_cast<DWORD>(y); }

    CapturePictureTest() {
        for (LONG y = 0; y < 400; ++y)
            for (LONG x = 0; x < 600; ++x) win::sim::SetDesktopPixel(x, y, Desktop(x, y));
        m_spElement = zk::sim::NewTypedElement(L"image", L"Preview");
        m_objects = win::sim::LiveGdiObjects();
    }
    ~CapturePictureTest() override {
        EXPECT_EQ(win::sim::LiveGdiObjects(), m_objects) << "a DC or bitmap was left behind";
        if (m_hWnd != nullptr) DestroyWindow(m_hWnd);
        m_spElement->Destroy();
        win::sim::ResetDesktop();
        win::sim::ResetDisplay();
    }
    static LRESULT Proc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
    HWND MakeWindow(int x, int y, int cx, int cy) {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = Proc;
        cls.lpszClassName = L"FolioCapturePictureTest";
        RegisterClassExW(&cls);
        m_hWnd = CreateWindowExW(0, cls.lpszClassName, L"captured", 0, x, y, cx, cy, nullptr, nullptr, nullptr, nullptr);
        win::sim::SetWindowPicture(m_hWnd, cx, cy, std::vector<DWORD>(static_cast<std::size_t>(cx) * cy, kRed));
        return m_hWnd;
    }
    zk::sim::ElementPicture Picture() const { return zk::sim::PictureOf(m_spElement); }
    SIZE TextureSize() const {
        SIZE size{};
        Tessel::GetTextureSize(Picture().texture, &size);
        return size;
    }
    DWORD Pixel(int x, int y) const { return tessel::sim::TexturePixel(Picture().texture, x, y); }

    CJMComPtr<IZKElement> m_spElement;
    HWND m_hWnd = nullptr;
    std::size_t m_objects = 0;
};

TEST_F(CapturePictureTest, APieceOfTheDesktopAtItsSizeOrFitted) {
    const RECT rc{100, 50, 200, 100};
    ASSERT_EQ(CaptureDesktopRectToImage(m_spElement, &rc, nullptr), S_OK);
    EXPECT_EQ(Picture().imageMode, 4);
    ASSERT_EQ(TextureSize().cx, 100);
    ASSERT_EQ(TextureSize().cy, 50);
    EXPECT_EQ(Pixel(0, 0), Desktop(100, 50));
    EXPECT_EQ(Pixel(99, 49), Desktop(199, 99));

    const SIZE fit{50, 50};
    ASSERT_EQ(CaptureDesktopRectToImage(m_spElement, &rc, &fit), S_OK);
    EXPECT_EQ(TextureSize().cx, 50);
    EXPECT_EQ(TextureSize().cy, 25);

    const HGTEXTURE hBefore = Picture().texture;
    const RECT flat{100, 50, 200, 50};
    EXPECT_EQ(CaptureDesktopRectToImage(m_spElement, &flat, nullptr), E_FAIL);
    EXPECT_EQ(CaptureDesktopRectToImage(m_spElement, nullptr, nullptr), E_FAIL);
    EXPECT_EQ(CaptureDesktopRectToImage(nullptr, &rc, nullptr), E_FAIL);
    EXPECT_EQ(Picture().texture, hBefore) << "a failure leaves the element as it was";
}

TEST_F(CapturePictureTest, AWindowsIconItsOwnElseItsClasss) {
    const HWND hWnd = MakeWindow(10, 10, 100, 80);
    const HICON hBig = win::sim::CreateIconFromPixels(32, 32, std::vector<DWORD>(32 * 32, kRed));
    const HICON hClass = win::sim::CreateIconFromPixels(16, 16, std::vector<DWORD>(16 * 16, 0xFF0000FFu));
    EXPECT_EQ(CaptureWindowIconToImage(m_spElement, hWnd), E_FAIL) << "no icon at all";
    EXPECT_EQ(Picture().texture, nullptr);

    win::sim::SetWindowIcons(hWnd, nullptr, hClass);
    ASSERT_EQ(CaptureWindowIconToImage(m_spElement, hWnd), S_OK);
    EXPECT_EQ(Picture().imageMode, 4);
    EXPECT_EQ(TextureSize().cx, 32) << "at the system's icon size";
    EXPECT_EQ(Pixel(31, 31), 0xFF0000FFu);

    win::sim::SetWindowIcons(hWnd, hBig, hClass);
    ASSERT_EQ(CaptureWindowIconToImage(m_spElement, hWnd), S_OK);
    EXPECT_EQ(Pixel(16, 16), kRed) << "the big icon first";
    EXPECT_EQ(CaptureWindowIconToImage(nullptr, hWnd), E_FAIL);
    DestroyIcon(hBig);
    DestroyIcon(hClass);
}

TEST_F(CapturePictureTest, ACoveredWindowPaintsItselfWhereTheScreenShowsWhatCoversIt) {
    const HWND hWnd = MakeWindow(20, 30, 120, 60);
    ASSERT_EQ(CaptureWindowToImage(m_spElement, hWnd, kCapturePrintWindow, nullptr), S_OK);
    EXPECT_EQ(Picture().imageMode, 4);
    ASSERT_EQ(TextureSize().cx, 120);
    ASSERT_EQ(TextureSize().cy, 60);
    EXPECT_EQ(Pixel(0, 0), kRed) << "its own picture";
    EXPECT_EQ(Pixel(119, 59), kRed);

    ASSERT_EQ(CaptureWindowToImage(m_spElement, hWnd, kCaptureCopyFromScreen, nullptr), S_OK);
    EXPECT_EQ(Pixel(0, 0), Desktop(20, 30)) << "what the screen shows at its place";
    EXPECT_EQ(Pixel(119, 59), Desktop(139, 89));

    ASSERT_EQ(CaptureWindowToImage(m_spElement, hWnd, 7, nullptr), S_OK);
    EXPECT_EQ(Pixel(5, 5), 0xFF000000u) << "another mode leaves the bitmap as it was made";

    const SIZE fit{60, 60};
    ASSERT_EQ(CaptureWindowToImage(m_spElement, hWnd, kCapturePrintWindow, &fit), S_OK);
    EXPECT_EQ(TextureSize().cx, 60);
    EXPECT_EQ(TextureSize().cy, 30);
    EXPECT_EQ(Pixel(30, 15), kRed);
}

TEST_F(CapturePictureTest, AMinimisedWindowAtItsRestoredSize) {
    const HWND hWnd = MakeWindow(20, 30, 120, 60);
    WINDOWPLACEMENT placement{};
    placement.rcNormalPosition = RECT{20, 30, 140, 90};
    SetWindowPlacement(hWnd, &placement);
    ShowWindow(hWnd, SW_MINIMIZE);
    MoveWindow(hWnd, -32000, -32000, 160, 28, FALSE);
    ASSERT_TRUE(IsIconic(hWnd));
    ASSERT_EQ(CaptureWindowToImage(m_spElement, hWnd, kCapturePrintWindow, nullptr), S_OK);
    EXPECT_EQ(TextureSize().cx, 120);
    EXPECT_EQ(TextureSize().cy, 60);
}

TEST_F(CapturePictureTest, NoWindowNoElementNoSize) {
    const HWND hWnd = MakeWindow(20, 30, 120, 60);
    EXPECT_EQ(CaptureWindowToImage(nullptr, hWnd, kCapturePrintWindow, nullptr), E_FAIL);
    EXPECT_EQ(CaptureWindowToImage(m_spElement, nullptr, kCapturePrintWindow, nullptr), E_FAIL);
    MoveWindow(hWnd, 20, 30, 0, 60, FALSE);
    EXPECT_EQ(CaptureWindowToImage(m_spElement, hWnd, kCapturePrintWindow, nullptr), E_FAIL);
    EXPECT_EQ(Picture().texture, nullptr);
}

TEST(ScopedTextureTest, HoldsTheCanvasTextureForItsScope) {
    HGCANVAS hCanvas = Tessel::CreateCanvas(4, 4, 0);
    HGTEXTURE hTexture = nullptr;
    {
        ScopedTexture held(hCanvas);
        hTexture = held.Get();
        ASSERT_NE(hTexture, nullptr);
        EXPECT_EQ(tessel::sim::TextureRefs(hTexture), 2) << "the canvas's and the scope's";
        Tessel::DeleteCanvas(hCanvas);
        EXPECT_TRUE(tessel::sim::IsTexture(hTexture)) << "the raster outlives the canvas while held";
    }
    EXPECT_FALSE(tessel::sim::IsTexture(hTexture)) << "given back";
    ScopedTexture none(nullptr);
    EXPECT_EQ(none.Get(), nullptr);
}

}  // namespace
