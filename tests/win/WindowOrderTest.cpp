// The emulated desktop's z-order with the framework's windows, SetWindowPos's record and the
// system parameters of dragging and the screen saver.
#include <gtest/gtest.h>

#include <vector>

#include "win/DisplaySim.h"
#include "win/WinUser.h"

namespace {

// Checks how framework windows and foreign windows share one emulated z-order, what SetWindowPos
// changes and records, and the system parameters for dragging and the screen saver. Framework()
// adds a window and keeps its handle, so that the destructor can ask for the removal of each
// before it resets the display. The tests read the order through a window's neighbours, where
// GW_HWNDPREV is the one above and GW_HWNDNEXT the one below.
class WindowOrderTest : public ::testing::Test {
protected:
    ~WindowOrderTest() override {
        for (HWND h : framework) win::sim::RemoveFrameworkWindow(h);
        win::sim::ResetDisplay();
    }
    HWND Framework() {
        framework.push_back(win::sim::AddFrameworkWindow());
        return framework.back();
    }
    std::vector<HWND> framework;
};

TEST_F(WindowOrderTest, FrameworkWindowsTakeTheirPlaceInTheZOrderButAreNotListed) {
    // Counted first, so the test needs no empty desktop; of the three windows added next only the
    // foreign one raises the count.
    const std::size_t nListed = win::sim::TopLevelWindows().size();
    // Each new window lands on top, so creating low, foreign, high gives that order from the
    // bottom up.
    HWND hLow = Framework();
    HWND hForeign = win::sim::AddForeignWindow(L"Editor", 777);
    HWND hHigh = Framework();
    EXPECT_EQ(win::sim::TopLevelWindows().size(), nListed + 1);
    EXPECT_EQ(GetWindow(hLow, GW_HWNDPREV), hForeign);
    EXPECT_EQ(GetWindow(hForeign, GW_HWNDPREV), hHigh);
    EXPECT_EQ(GetWindow(hHigh, GW_HWNDPREV), nullptr);
    EXPECT_EQ(GetWindow(hHigh, GW_HWNDNEXT), hForeign);
    // An unknown relation is answered with null.
    EXPECT_EQ(GetWindow(hLow, 99), nullptr);
    EXPECT_EQ(FindWindowW(L"ZKFrameworkWindow", nullptr), nullptr);

    EXPECT_FALSE(IsWindowVisible(hLow));
    win::sim::SetFrameworkWindowVisible(hLow, true);
    EXPECT_TRUE(IsWindowVisible(hLow));
    DWORD dwProcessId = 0;
    GetWindowThreadProcessId(hLow, &dwProcessId);
    EXPECT_EQ(dwProcessId, GetCurrentProcessId());

    // Made topmost, the low window goes to the top; another z-order request leaves it.
    EXPECT_TRUE(SetWindowPos(hLow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_EQ(GetWindow(hLow, GW_HWNDPREV), nullptr);
    EXPECT_TRUE(win::sim::IsTopmost(hLow));
    // SWP_NOZORDER makes the call ignore HWND_TOPMOST, so the foreign window does not pass the low
    // one, yet the call is still recorded.
    EXPECT_TRUE(SetWindowPos(hForeign, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(GetWindow(hLow, GW_HWNDPREV), nullptr);
    const auto calls = win::sim::WindowPosCalls();
    ASSERT_GE(calls.size(), 2u);
    // Read from the end, since the record may hold earlier calls.
    EXPECT_EQ(calls[calls.size() - 2].hWnd, hLow);
    EXPECT_EQ(calls[calls.size() - 2].uFlags, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(calls.back().hWnd, hForeign);

    win::sim::RemoveFrameworkWindow(hHigh);
    EXPECT_FALSE(IsWindow(hHigh));
    // The low window was raised above the foreign one before, so with the high window gone the two
    // are neighbours.
    EXPECT_EQ(GetWindow(hForeign, GW_HWNDPREV), hLow);
}

TEST_F(WindowOrderTest, DraggingAndScreenSaverParameters) {
    BOOL bDrag = FALSE;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &bDrag, 0));
    EXPECT_TRUE(bDrag);
    // The set action takes its value in the second argument, while the get action writes through
    // the pointer.
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0));
    EXPECT_FALSE(win::sim::DragFullWindows());
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &bDrag, 0);
    EXPECT_FALSE(bDrag);

    win::sim::SetScreenSaver(false, 120);
    // Both variables start different from the expected values, so the checks prove that the calls
    // wrote them.
    BOOL bActive = TRUE;
    UINT nTimeout = 0;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &bActive, 0));
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETSCREENSAVETIMEOUT, 0, &nTimeout, 0));
    EXPECT_FALSE(bActive);
    EXPECT_EQ(nTimeout, 120u);
    // A get without a place to write fails, as does an unknown action.
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfoW(0x1234, 0, &bActive, 0));

    // Back to the machine's start.
    win::sim::ResetDisplay();
    EXPECT_TRUE(win::sim::DragFullWindows());
    EXPECT_TRUE(win::sim::WindowPosCalls().empty());
}

}  // namespace
