// The thumbnail of a share target: its size from the screen's shape, monitor pictures in
// pixels and a monitor that goes away, window targets through the desktop manager and
// without it, and the picture's events fired again with the target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "screenshare/ChooserRecorders.h"
#include "base/CoreUtil.h"
#include "base/VirtualWorkArea.h"
#include "com/ComObject.h"
#include "screenshare/choose/CFWindowThumbnail.h"
#include "tessel/Tessel.h"
#include "tessel/sim.h"
#include "win/DisplaySim.h"
#include "win/DwmSim.h"
#include "win/GdiSim.h"
#include "win/ModuleSim.h"
#include "win/ProcessorSim.h"
#include "win/Window.h"
#include "zk/sim.h"

namespace {

using folio::testkit::HostFixture;
using folio::testkit::CTargetEventRecorder;

constexpr DWORD kGreen = 0xFF00FF00u;
constexpr DWORD kBlue = 0xFF0000FFu;
// The window picture's colour. It differs from the desktop's green and blue, so one pixel tells
// which source a texture came from.
constexpr DWORD kRed = 0xFFFF0000u;

// Cuts a handle to its low 32 bits, as the recorded events carry it.
DWORD Value(const void* h) { return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(h)); }

LRESULT Proc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) { return DefWindowProcW(hWnd, uMsg, wParam, lParam); }

// The thumbnail is not made in the constructor, because some tests must first change the system
// version or the desktop manager library, which it looks at while it is being made. Each test
// calls Make when its surroundings are ready.
class CFWindowThumbnailTest : public HostFixture {
public:
    CFWindowThumbnailTest() {
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        win::sim::ChangeDisplay({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0},
                                 {RECT{1920, 0, 3200, 1024}, RECT{1920, 0, 3200, 1024}, 1.0}});
        // The second monitor: green on its left half, blue on its right.
        win::sim::FillDesktop(RECT{1920, 0, 2560, 1024}, kGreen);
        // The colours meet at x = 2560, the middle of the monitor that runs from 1920 to 3200, so
        // a shifted or stretched picture shows up in the pixels.
        win::sim::FillDesktop(RECT{2560, 0, 3200, 1024}, kBlue);
        m_spHost = zk::sim::NewWin(L"HostWin");
        com::MakeObject(m_spRecorder);
    }
    ~CFWindowThumbnailTest() override {
        // The thumbnail goes first, while its target window and the simulated desktop manager
        // still exist.
        m_spThumb = nullptr;
        if (m_hWnd != nullptr) DestroyWindow(m_hWnd);
        zk::sim::ResetElements();
        win::sim::ResetDwm();
        // Undoes what single tests change, the system version and the missing function, so that
        // the next test starts from the usual state.
        win::sim::SetOSVersion(10, 0);
        win::sim::SetProcMissing(L"dwmapi", "DwmUpdateThumbnailProperties", false);
        win::sim::ChangeDisplay({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0}});
        win::sim::ResetDisplay();
        win::sim::ResetDesktop();
    }

    // Returns void because the ASSERT macros need it; a failure there leaves Make, not the test
    // that called it. The recorder is attached to the control's own element and so hears only the
    // events fired again.
    void Make() {
        ASSERT_TRUE(SUCCEEDED(com::MakeObject(m_spThumb)));
        ASSERT_EQ(m_spThumb->Create(m_spHost, nullptr), S_OK);
        CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_spThumb->GetOwnElement());
        ASSERT_TRUE(spEvents);
        for (DWORD n = 0; n <= 4; ++n) spEvents->AddEventListener(n, m_spRecorder);
    }
    HWND MakeWindow(int cx, int cy) {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = Proc;
        cls.lpszClassName = L"FolioThumbnailTest";
        RegisterClassExW(&cls);
        m_hWnd = CreateWindowExW(0, cls.lpszClassName, L"Report.txt - Editor", 0, 100, 100, cx, cy, nullptr, nullptr,
                                 nullptr, nullptr);
        // The picture is as large as the window, one red value per pixel. The cast comes before
        // the multiplication so that the product is formed as a size_t.
        win::sim::SetWindowPicture(m_hWnd, cx, cy, std::vector<DWORD>(static_cast<std::size_t>(cx) * cy, kRed));
        ShowWindow(m_hWnd, SW_SHOWNORMAL);
        return m_hWnd;
    }
    std::wstring Caption() { return zk::sim::StateOf(zk::sim::FindElement(m_spThumb->GetOwnElement(), L"Caption")).text; }
    RECT PictureRect() {
        RECT rc{};
        m_spThumb->Picture()->GetRect(&rc);
        return rc;
    }
    HGTEXTURE Texture() { return zk::sim::PictureOf(m_spThumb->Picture()).texture; }

    CJMComPtr<IZKWin> m_spHost;
    CJMComPtr<com::CComObjectNoLock<CCFWindowThumbnail>> m_spThumb;
    CJMComPtr<com::CComObjectNoLock<CTargetEventRecorder>> m_spRecorder;
    // The window that MakeWindow made last, which the destructor destroys. A second call in one
    // test would lose track of the first window.
    HWND m_hWnd = nullptr;
};

TEST_F(CFWindowThumbnailTest, AMonitorShowsItsAreaOfTheDesktopScaledIntoThePicture) {
    Make();
    SIZE size{};
    m_spThumb->Picture()->GetSize(&size);
    EXPECT_EQ(size.cx, 166);
    EXPECT_EQ(size.cy, 96) << "160 wide at the primary screen's 16:9, and the border";
    m_spThumb->GetOwnElement()->GetSize(&size);
    EXPECT_EQ(size.cy, 96 + 20) << "with the caption under it";

    m_spThumb->SetIndex(1);
    m_spThumb->SetTarget(win::sim::MonitorHandle(1));
    const std::wstring caption = LoadPluginString(L"Conference_ChooseFull_Screen").GetString();
    EXPECT_EQ(Caption(), caption + L"2");
    ASSERT_TRUE(tessel::sim::IsTexture(Texture()));
    SIZE szTexture{};
    Tessel::GetTextureSize(Texture(), &szTexture);
    // The 5:4 monitor fitted into the 160 x 90 picture.
    EXPECT_EQ(szTexture.cx, 112);
    // The height is the limit: 1280 x 1024 at 90 high is 112.5 wide, cut to 112, which fits within
    // 160.
    EXPECT_EQ(szTexture.cy, 90);
    EXPECT_EQ(tessel::sim::TexturePixel(Texture(), 10, 45), kGreen);
    // The halves meet at column 56 of 112. Columns 54 and 57 lie just on either side of it, and
    // rows 89 and 0 are the last and the first, so the whole height is covered.
    EXPECT_EQ(tessel::sim::TexturePixel(Texture(), 54, 89), kGreen);
    EXPECT_EQ(tessel::sim::TexturePixel(Texture(), 57, 0), kBlue);
    EXPECT_EQ(tessel::sim::TexturePixel(Texture(), 111, 45), kBlue);
    EXPECT_TRUE(zk::sim::StateOf(m_spThumb->Picture()).enabled);
}

TEST_F(CFWindowThumbnailTest, AMonitorThatGoesAwayLeavesTheThumbnailUnselectedAndDisabled) {
    Make();
    m_spThumb->SetTarget(win::sim::MonitorHandle(1));
    win::sim::ChangeDisplay({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0}});
    // The display change alone is not enough here: the shared work area has to be told, and the
    // thumbnail learns of the loss without being called by the test.
    GetVirtualWorkArea().ScreenDisplayChange();
    // Event 2 with the value 0 reports that the target is gone.
    EXPECT_EQ(m_spRecorder->events, (std::vector<std::string>{"2 0"}));
    // Starts with a real handle so that the null below must have been written by GetTarget.
    HANDLE hTarget = win::sim::MonitorHandle(0);
    m_spThumb->GetTarget(&hTarget);
    EXPECT_EQ(hTarget, nullptr);
    const zk::sim::ElementState state = zk::sim::StateOf(m_spThumb->Picture());
    EXPECT_FALSE(state.enabled);
    EXPECT_EQ(state.face, 2);
}

TEST_F(CFWindowThumbnailTest, ThePicturesEventsAreFiredAgainWithTheTarget) {
    Make();
    m_spThumb->SetTarget(win::sim::MonitorHandle(1));
    const DWORD dwTarget = Value(win::sim::MonitorHandle(1));
    for (DWORD n = 0; n <= 4; ++n) zk::sim::FireEvent(m_spThumb->Picture(), n);
    // Events 1 and 3 carry the target, but 2 carries 0 even though a target is set.
    EXPECT_EQ(m_spRecorder->events,
              (std::vector<std::string>{"0 4294967295", "1 " + std::to_string(dwTarget), "2 0",
                                        "3 " + std::to_string(dwTarget), "4 4294967295"}));
    EXPECT_EQ(m_spThumb->GetTarget(nullptr), E_INVALIDARG);
}

TEST_F(CFWindowThumbnailTest, AWindowIsShownThroughTheDesktopManagerCentredAtItsShape) {
    Make();
    ASSERT_TRUE(m_spThumb->HasDwm());
    const HWND hWnd = MakeWindow(400, 200);  // 2:1 in a 160 x 90 box
    m_spThumb->SetTarget(hWnd);
    EXPECT_EQ(Caption(), L"Report.txt - Editor");
    const std::vector<win::sim::DwmThumbnail> thumbs = win::sim::DwmThumbnails();
    ASSERT_EQ(thumbs.size(), 1u);
    EXPECT_EQ(thumbs[0].hwndSource, hWnd);
    // The flags are 1 for the destination, 4 for the opacity and 8 for the visibility. The source
    // rectangle, 2, is left out, so the whole window is shown.
    EXPECT_EQ(thumbs[0].properties.dwFlags, 0xDu);
    EXPECT_EQ(thumbs[0].properties.opacity, 255);
    EXPECT_TRUE(thumbs[0].properties.fVisible);
    const RECT rcPicture = PictureRect();
    const RECT& rcDest = thumbs[0].properties.rcDestination;
    EXPECT_EQ(rcDest.left, rcPicture.left + 3);
    EXPECT_EQ(rcDest.right, rcPicture.right - 3);
    // At 2:1 the width is the limit: 160 wide gives 80 high. Of the 90 inside the border 10
    // remain, a band of 5 above and 5 below.
    EXPECT_EQ(rcDest.bottom - rcDest.top, 80);
    EXPECT_EQ(rcDest.top - (rcPicture.top + 3), (rcPicture.bottom - 3) - rcDest.bottom) << "equal bands";

    m_spThumb->SetTarget(hWnd);
    EXPECT_EQ(win::sim::DwmRegistrations(), 1) << "the same target is not registered again";
    // A null target takes the registration back, so the old window no longer shows through.
    m_spThumb->SetTarget(nullptr);
    EXPECT_TRUE(win::sim::DwmThumbnails().empty());
}

TEST_F(CFWindowThumbnailTest, WithoutTheDesktopManagerAWindowIsCapturedAndAMinimisedOneShowsItsIcon) {
    // Has to come before Make: on this version the thumbnail does not even load the library, as
    // the count of 0 shows.
    win::sim::SetOSVersion(5, 1);
    Make();
    EXPECT_FALSE(m_spThumb->HasDwm());
    EXPECT_EQ(win::sim::ModuleLoadCount(L"dwmapi"), 0);
    // 320 x 180 has the shape of the 160 x 90 picture and fills it, so pixel 80, 45 is the middle
    // of the window.
    const HWND hWnd = MakeWindow(320, 180);
    m_spThumb->SetTarget(hWnd);
    EXPECT_TRUE(win::sim::DwmThumbnails().empty());
    ASSERT_TRUE(tessel::sim::IsTexture(Texture()));
    EXPECT_EQ(tessel::sim::TexturePixel(Texture(), 80, 45), kRed);

    const HICON hIcon = win::sim::CreateIconFromPixels(32, 32, std::vector<DWORD>(32 * 32, kBlue));
    win::sim::SetWindowIcons(hWnd, hIcon, nullptr);
    ShowWindow(hWnd, SW_MINIMIZE);
    // Dropping the target first makes the next call a change of target, so the picture is taken
    // anew from the window, which is now minimised.
    m_spThumb->SetTarget(nullptr);
    m_spThumb->SetTarget(hWnd);
    ASSERT_TRUE(tessel::sim::IsTexture(Texture()));
    // The middle of the 32 x 32 icon. Blue proves that the icon was used, since the window's own
    // picture is red.
    EXPECT_EQ(tessel::sim::TexturePixel(Texture(), 16, 16), kBlue) << "the icon";
}

TEST_F(CFWindowThumbnailTest, AnIncompleteDesktopManagerIsLoggedAndLetGo) {
    win::sim::SetProcMissing(L"dwmapi", "DwmUpdateThumbnailProperties", true);
    Make();
    EXPECT_FALSE(m_spThumb->HasDwm());
    EXPECT_TRUE(HasLog(L"Calyx|ShareScreen", L"Can not get function from dwmapi.dll"));
    // The library was found but lacks a function, so it is released again and the count returns to
    // 0.
    EXPECT_EQ(win::sim::ModuleLoadCount(L"dwmapi"), 0);
    // Make fills the same member, so the first thumbnail is let go before the second is made
    // without the library, which logs a different message.
    m_spThumb = nullptr;
    win::sim::SetDwmPresent(false);
    Make();
    EXPECT_TRUE(HasLog(L"Calyx|ShareScreen", L"Load dwmapi.dll failed"));
}

}  // namespace
