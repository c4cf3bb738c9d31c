// The user's mouse on the desktop: a scenario's presses, moves and releases reach the window
// under the point, at that point of the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "ScenarioSteps.h"
#include "screenshare/region/ShareWnd.h"
#include "testkit/StepKit.h"
#include "win/Cursor.h"
#include "zk/sim.h"

namespace {

class DesktopStepsTest : public folio::testkit::HostFixture {
protected:
    DesktopStepsTest() { zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml"); }
    ~DesktopStepsTest() override { zk::sim::ResetElements(); }

    host::StepResult Run(const std::string& json) {
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(m_kinds, json, context);
    }
    std::string Error(const std::string& json) { return folio::testkit::StepError(m_kinds, json); }
    std::vector<std::string> UserLines() {
        std::vector<std::string> out;
        for (const auto& line : Timeline().Lines())
            if (line.category == "user") out.push_back(line.text);
        return out;
    }

    host::CStepKinds m_kinds;
};

TEST_F(DesktopStepsTest, BadFieldsAreRefused) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"kind": "mouse", "x": 1, "y": 2})", "action"},
        {R"({"kind": "mouse", "action": "wheel", "x": 1, "y": 2})", "action"},
        {R"({"kind": "mouse", "action": "down", "y": 2})", "x"},
        {R"({"kind": "mouse", "action": "down", "x": 1, "y": "2"})", "y"},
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
    EXPECT_TRUE(Run(R"({"kind": "mouse", "action": "down", "x": 100, "y": 120})").passed);
    EXPECT_TRUE(Run(R"({"kind": "mouse", "action": "move", "x": 200, "y": 220})").passed);
    EXPECT_TRUE(Run(R"({"kind": "mouse", "action": "up", "x": 300, "y": 250})").passed);
    ASSERT_EQ(overlay.State()->GetKind(), Capture::State_Adjust);
    RECT rc{};
    overlay.State()->GetRect(&rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 120);
    EXPECT_EQ(rc.right, 300);
    EXPECT_EQ(rc.bottom, 250);
    POINT pt{};
    GetCursorPos(&pt);
    EXPECT_EQ(pt.x, 300);
    EXPECT_FALSE(IsMainMouseButtonDown());
    EXPECT_EQ(UserLines().front(), "mouse down at (100, 120) on \"ShareWnd\": handled");

    EXPECT_TRUE(Run(R"({"kind": "mouse", "action": "double", "x": 150, "y": 150})").passed);
    EXPECT_FALSE(zk::sim::StateOf(overlay.Window()).visible) << "a double click ends the overlay";
    EXPECT_TRUE(Run(R"({"kind": "mouse", "action": "down", "x": 150, "y": 150})").passed);
    EXPECT_EQ(UserLines().back(), "mouse down at (150, 150) over no window");
}

}  // namespace
