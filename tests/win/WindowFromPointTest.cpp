// Which window holds a point of the desktop: z-order, hidden, disabled and minimised windows.
#include <gtest/gtest.h>

#include "win/DisplaySim.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/WinError.h"
#include "win/WinUser.h"
#include "win/sim.h"

namespace {

// Asks an emulated desktop with two monitors which window holds a given point. The constructor
// lays out two overlapping windows of another process; the tests then raise, disable, minimise or
// add a window and repeat the question through ChildWindowFromPointEx. Most of them use the point
// {600, 400}, which lies in both windows, so the answer depends on z-order and skip flags. The
// destructor destroys the test's own window, then resets windows and display for the next test.
constexpr DWORD kOtherProcess = 4242;
constexpr UINT kSkip = CWP_SKIPINVISIBLE | CWP_SKIPDISABLED;

LRESULT NoProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) { return DefWindowProcW(hWnd, uMsg, wParam, lParam); }

class WindowFromPointTest : public ::testing::Test {
protected:
    WindowFromPointTest() {
        // The second monitor lies left of the primary, from x -1280 up to 0, and ends at y 1024
        // where the primary goes on to 1080.
        win::sim::SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}, {{-1280, 0, 0, 1024}, {-1280, 0, 0, 984}}});
        // Two overlapping windows of another application; the later one lies on top.
        m_hLower = Foreign({100, 100, 900, 700});
        // The overlap with the lower window runs from {500, 300} up to, but not including, {900,
        // 700}.
        m_hUpper = Foreign({500, 300, 1300, 900});
    }
    ~WindowFromPointTest() override {
        // The window goes before its class, because a class cannot be unregistered while a window
        // of it exists.
        if (m_hOwn != nullptr) DestroyWindow(m_hOwn);
        UnregisterClassW(L"WindowFromPointTest", nullptr);
        win::sim::ResetWindows();
        win::sim::ResetDisplay();
    }

    static HWND Foreign(const RECT& rc) {
        const HWND hWnd = win::sim::AddForeignWindow(L"Other", kOtherProcess);
        // Gives the window its place, as adding it takes no rectangle. SWP_NOZORDER is needed
        // because a null second argument means the top of the z-order.
        SetWindowPos(hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER);
        return hWnd;
    }
    // A window of this process, hidden as created.
    HWND OwnHidden(const RECT& rc) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &NoProc;
        wc.lpszClassName = L"WindowFromPointTest";
        RegisterClassExW(&wc);
        // The style is 0, without WS_VISIBLE, so the window stays hidden. The handle is kept for
        // the destructor, which destroys just one, so a test may call this once.
        m_hOwn = CreateWindowExW(0, L"WindowFromPointTest", L"", 0, rc.left, rc.top, rc.right - rc.left,
                                 rc.bottom - rc.top, nullptr, nullptr, nullptr, nullptr);
        return m_hOwn;
    }

    HWND m_hLower = nullptr;
    HWND m_hUpper = nullptr;
    HWND m_hOwn = nullptr;
};

TEST_F(WindowFromPointTest, TheTopmostWindowAtThePointElseTheDesktop) {
    const HWND hDesktop = GetDesktopWindow();
    struct Case {
        const char* name;
        POINT pt;
        HWND expected;
    };
    // Right and bottom edges do not belong to a window: the upper one ends at x 1300, so {1300,
    // 800} already falls to the desktop. The point {-10, 1050} is beside the primary but below the
    // left monitor's 1024, so it is on no monitor and the answer is null.
    const Case cases[] = {
        {"only the lower window", {200, 200}, m_hLower},
        {"both: the upper one", {600, 400}, m_hUpper},
        {"only the upper window", {1200, 800}, m_hUpper},
        {"no window: the desktop", {1500, 100}, hDesktop},
        {"the monitor left of the primary", {-10, 10}, hDesktop},
        {"right edge is outside", {1300, 800}, hDesktop},
        {"off every monitor", {-10, 1050}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChildWindowFromPointEx(hDesktop, c.pt, kSkip), c.expected);
    }
    EXPECT_TRUE(IsWindow(hDesktop)) << "the desktop answered is a window";
}

TEST_F(WindowFromPointTest, BroughtToTopItHoldsTheOverlapAndLeadsTheZOrder) {
    ASSERT_TRUE(BringWindowToTop(m_hLower));
    EXPECT_EQ(ChildWindowFromPointEx(GetDesktopWindow(), POINT{600, 400}, kSkip), m_hLower);
    const auto windows = win::sim::TopLevelWindows();
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(windows.back().hWnd, m_hLower) << "listed last: on top";
    EXPECT_FALSE(BringWindowToTop(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowFromPointTest, DisabledWindowsAreSkippedOnlyWhenAsked) {
    EXPECT_TRUE(IsWindowEnabled(m_hUpper));
    // EnableWindow returns whether the window was disabled before, not whether the call worked, so
    // FALSE is right here and TRUE when it is enabled again.
    EXPECT_FALSE(EnableWindow(m_hUpper, FALSE)) << "was enabled";
    EXPECT_FALSE(IsWindowEnabled(m_hUpper));
    EXPECT_EQ(ChildWindowFromPointEx(GetDesktopWindow(), POINT{600, 400}, kSkip), m_hLower);
    // Without CWP_SKIPDISABLED the disabled window still holds its point.
    EXPECT_EQ(ChildWindowFromPointEx(GetDesktopWindow(), POINT{600, 400}, CWP_SKIPINVISIBLE), m_hUpper);
    EXPECT_TRUE(EnableWindow(m_hUpper, TRUE)) << "was disabled";
    EXPECT_EQ(ChildWindowFromPointEx(GetDesktopWindow(), POINT{600, 400}, kSkip), m_hUpper);
    EXPECT_FALSE(EnableWindow(nullptr, FALSE));
}

TEST_F(WindowFromPointTest, HiddenWindowsOnlyWithoutTheSkipAndMinimisedNever) {
    const HWND hOwn = OwnHidden({1400, 0, 1600, 200});
    ASSERT_NE(hOwn, nullptr);
    EXPECT_EQ(ChildWindowFromPointEx(GetDesktopWindow(), POINT{1500, 100}, kSkip), GetDesktopWindow());
    // CWP_ALL skips nothing, so the hidden window, which covers x 1400 to 1600, takes the point
    // from the desktop.
    EXPECT_EQ(ChildWindowFromPointEx(GetDesktopWindow(), POINT{1500, 100}, CWP_ALL), hOwn);

    win::sim::SetWindowMinimised(m_hUpper, true);
    // Even CWP_ALL passes over a minimised window, and the one beneath it answers.
    EXPECT_EQ(ChildWindowFromPointEx(GetDesktopWindow(), POINT{600, 400}, CWP_ALL), m_hLower);
}

}  // namespace
