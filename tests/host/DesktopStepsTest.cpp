// The user's mouse on the desktop: a scenario's presses, moves and releases reach the window
// under the point, at that point of the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "ScenarioSteps.h"
#include "screenshare/region/ShareWnd.h"
#include "testkit/StepKit.h"
#include "base/CaptureImage.h"
#include "calyx/VideoSim.h"
#include "calyx/VideoUtil.h"
#include "tessel/Tessel.h"
#include "tessel/sim.h"
#include "win/Cursor.h"
#include "win/DisplaySim.h"
#include "win/GdiSim.h"
#include "win/Window.h"
#include "win/sim.h"
#include "zk/sim.h"

namespace {

// Runs JSON steps for the mouse, for other applications' windows and for the machine's settings,
// then asks the simulated Windows desktop what they changed. Run carries a step out against the
// fixture's core, log and timeline, while Error gives the message for a step with bad fields.
// Steps of one test build on each other: a window added under a name is moved, minimised and
// closed by that name. The simulated screen, windows and processes live outside the fixture, so
// its destructor resets them for the next test.
class DesktopStepsTest : public folio::testkit::HostFixture {
protected:
    // Points the markup prefix at the source tree's own folder. It is done in the constructor so
    // that it holds before a test body opens a window.
    DesktopStepsTest() { zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml"); }
    ~DesktopStepsTest() override {
        zk::sim::ResetElements();
        win::sim::ResetDisplay();
        win::sim::ResetDesktop();
        win::sim::ResetProcesses();
    }
    // The foreign window of that title, null when there is none.
    static HWND WindowTitled(const std::wstring& title) {
        // The title must match exactly, and with two windows of one title the first in the list is
        // returned.
        for (const win::sim::WindowInfo& w : win::sim::TopLevelWindows())
            if (w.windowName == title) return w.hWnd;
        return nullptr;
    }

    host::StepResult Run(const std::string& json) {
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(m_kinds, json, context);
    }
    std::string Error(const std::string& json) { return folio::testkit::StepError(m_kinds, json); }
    // Copies the texts in timeline order, so front() is the first mouse line of the test and
    // back() the latest.
    std::vector<std::string> UserLines() {
        std::vector<std::string> out;
        for (const auto& line : Timeline().Lines())
            if (line.category == "user") out.push_back(line.text);
        return out;
    }

    host::CStepKinds m_kinds;
};

TEST_F(DesktopStepsTest, BadFieldsAreRefused) {
    // The second column is a part of the message, mostly the field at fault. The rectangle [0, 0,
    // 0, 10] has all four numbers but no width, so it is refused as empty; "y": "2" is a text
    // where a number is needed.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"kind": "mouse", "x": 1, "y": 2})", "action"},
        {R"({"kind": "mouse", "action": "wheel", "x": 1, "y": 2})", "action"},
        {R"({"kind": "mouse", "action": "down", "y": 2})", "x"},
        {R"({"kind": "mouse", "action": "down", "x": 1, "y": "2"})", "y"},
        {R"({"kind": "window", "action": "add", "name": "w"})", "rect"},
        {R"({"kind": "window", "action": "add", "name": "w", "rect": [0, 0, 0, 10]})", "empty"},
        {R"({"kind": "window", "action": "raise", "name": "w"})", "action"},
        {R"({"kind": "window", "action": "close"})", "name"},
        {R"({"kind": "window", "action": "add", "name": "w", "rect": [0, 0, 9, 9], "colour": "red"})", "colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_NE(Error(c.json).find(c.error), std::string::npos) << Error(c.json);
    }
}

TEST_F(DesktopStepsTest, ADragOverTheRegionOverlayChoosesARegion) {
    ShareWnd overlay;
    overlay.Start();
    ASSERT_NE(overlay.Window(), nullptr);
    // The press and the release set opposite corners: (100, 120) and (300, 250) give a region 200
    // wide and 130 high. The move to (200, 220) is only a point on the way and must not end up as
    // a corner.
    EXPECT_TRUE(Run(R"({"kind": "mouse", "action": "down", "x": 100, "y": 120})").passed);
    EXPECT_TRUE(Run(R"({"kind": "mouse", "action": "move", "x": 200, "y": 220})").passed);
    EXPECT_TRUE(Run(R"({"kind": "mouse", "action": "up", "x": 300, "y": 250})").passed);
    // Asserted before the rectangle is read, since the rectangle comes from the state the drag has
    // led to.
    ASSERT_EQ(overlay.State()->GetKind(), Capture::State_Adjust);
    RECT rc{};
    overlay.State()->GetRect(&rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 120);
    EXPECT_EQ(rc.right, 300);
    EXPECT_EQ(rc.bottom, 250);
    // The steps also have to move the cursor and set the button, because code may ask for these
    // directly and not wait for a message. After the release the cursor is at the last point and
    // the button is up.
    POINT pt{};
    GetCursorPos(&pt);
    EXPECT_EQ(pt.x, 300);
    EXPECT_FALSE(IsMainMouseButtonDown());
    EXPECT_EQ(UserLines().front(), "mouse down at (100, 120) on \"ShareWnd\": handled");

    // (150, 150) lies inside the chosen region, which spans 100 to 300 across and 120 to 250 down.
    EXPECT_TRUE(Run(R"({"kind": "mouse", "action": "double", "x": 150, "y": 150})").passed);
    EXPECT_FALSE(zk::sim::StateOf(overlay.Window()).visible) << "a double click ends the overlay";
    // The same point, now with the overlay hidden. A press that meets no window still passes as a
    // step; only the timeline tells the difference.
    EXPECT_TRUE(Run(R"({"kind": "mouse", "action": "down", "x": 150, "y": 150})").passed);
    EXPECT_EQ(UserLines().back(), "mouse down at (150, 150) over no window");
}

TEST_F(DesktopStepsTest, AnotherApplicationsWindowComesMovesMinimisesAndGoes) {
    // "name" is what later steps call the window, while "title" is what the test searches for.
    // "rect" gives left, top, right and bottom, so this window is 200 by 150.
    ASSERT_TRUE(Run(R"({"kind": "window", "action": "add", "name": "notes", "class": "Notepad",
                        "title": "notes.txt", "exe": "notepad.exe", "rect": [100, 100, 300, 250],
                        "colour": "#20A040"})").passed);
    const HWND hWnd = WindowTitled(L"notes.txt");
    ASSERT_NE(hWnd, nullptr);
    RECT rc{};
    GetWindowRect(hWnd, &rc);
    EXPECT_EQ(win::sim::RectText(rc), "(100, 100, 300, 250)");
    // The point lies inside the window. The step's "#20A040" has no alpha, and the screen reports
    // it with FF in front.
    EXPECT_EQ(win::sim::DesktopPixel(150, 150), 0xFF20A040u) << "the screen shows it";
    DWORD dwProcessId = 0;
    GetWindowThreadProcessId(hWnd, &dwProcessId);
    EXPECT_NE(dwProcessId, 0u);

    // The window keeps its size and its handle, so hWnd stays good for the checks below. The point
    // (500, 400) is inside the new place and was outside the old one.
    ASSERT_TRUE(Run(R"({"kind": "window", "action": "move", "name": "notes", "rect": [400, 300, 600, 450],
                        "colour": "#20A040"})").passed);
    GetWindowRect(hWnd, &rc);
    EXPECT_EQ(win::sim::RectText(rc), "(400, 300, 600, 450)");
    EXPECT_EQ(win::sim::DesktopPixel(500, 400), 0xFF20A040u);

    ASSERT_TRUE(Run(R"({"kind": "window", "action": "minimise", "name": "notes"})").passed);
    EXPECT_TRUE(IsIconic(hWnd));
    CJMComPtr<IZKElement> spPreview = zk::sim::NewTypedElement(L"image", L"Preview");
    // The window is minimised at this moment, so the picture has to come from the window itself
    // and not from the screen. The width of 200 is 600 - 400, from the rectangle before
    // minimising.
    ASSERT_EQ(CaptureWindowToImage(spPreview, hWnd, kCapturePrintWindow, nullptr), S_OK);
    SIZE size{};
    Tessel::GetTextureSize(zk::sim::PictureOf(spPreview).texture, &size);
    EXPECT_EQ(size.cx, 200) << "its restored size";
    EXPECT_EQ(tessel::sim::TexturePixel(zk::sim::PictureOf(spPreview).texture, 10, 10), 0xFF20A040u)
        << "its own picture";
    spPreview->Destroy();

    ASSERT_TRUE(Run(R"({"kind": "window", "action": "close", "name": "notes"})").passed);
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_FALSE(Run(R"({"kind": "window", "action": "close", "name": "notes"})").passed) << "gone already";
}

// The machine's rating reaches the audio/video library's answer; the dragging expectation reads
// what the last SPI_SETDRAGFULLWINDOWS left.
TEST_F(DesktopStepsTest, TheMachinesRatingAndItsWindowDragging) {
    ASSERT_TRUE(Run(R"({"kind": "processor level", "level": 14})").passed);
    EXPECT_EQ(Util::Video::GetCPULevel(320, 240), 14);
    // The destructor does not reset this level, so the test replaces the 14 itself before it goes
    // on.
    calyx::sim::SetCPULevel(40);
    EXPECT_EQ(Error(R"({"kind": "processor level", "level": 256})").find("level") != std::string::npos, true);

    EXPECT_TRUE(Run(R"({"kind": "expect window dragging", "full": true})").passed) << "the machine's start";
    // For this action the second argument is the switch: FALSE turns full-window dragging off.
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
    // The same expectation that passed a moment ago now fails, and its message names the state
    // found, not the one asked for.
    const host::StepResult r = Run(R"({"kind": "expect window dragging", "full": true})");
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.message, "windows are dragged as outlines");
    EXPECT_TRUE(Run(R"({"kind": "expect window dragging", "full": false})").passed);
}

}  // namespace
