// The scenario steps over the chat windows and the elements of the open windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "ScenarioSteps.h"
#include "testkit/StepKit.h"
#include "tiller/sim.h"
#include "zk/sim.h"

namespace {

// Opens chats by steps, looks up, clicks and dumps their elements, and checks both the result of
// each step and its message. Elements are searched by name through the open windows; an account
// and chat type narrow this to one chat, and "within" to the content of a named element. The tests
// also change the element tree directly, hiding a frame or adding a second one, to see that the
// steps follow it. Open windows live in the simulators and not in the fixture, so the destructor
// clears them.
class ElementStepsTest : public folio::testkit::HostFixture {
protected:
    // Without this a chat opened by one test would still be found in the next, and the "no window
    // yet" check would fail.
    ~ElementStepsTest() override {
        tiller::sim::Reset();
        zk::sim::ResetElements();
    }

    host::StepResult Run(const std::string& json) {
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(m_kinds, json, context);
    }
    std::string Error(const std::string& json) { return folio::testkit::StepError(m_kinds, json); }
    std::vector<std::string> Category(const std::string& category) const {
        std::vector<std::string> out;
        // Timeline() can't be called on a const fixture, hence the cast; the lines are only read
        // here.
        for (const auto& line : const_cast<ElementStepsTest*>(this)->Timeline().Lines())
            if (line.category == category) out.push_back(line.text);
        return out;
    }

    host::CStepKinds m_kinds;
};

TEST_F(ElementStepsTest, BadFieldsAreRefused) {
    // Some cases break a rule between fields. A "uin" without a "chatType" does not name a chat,
    // and an element expected not to exist can't be asked for a state such as "hidden".
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"kind": "open chat", "uin": 30001, "chatType": 4})", "chatType"},
        {R"({"kind": "open chat", "uin": 0, "chatType": 1})", "must not be 0"},
        {R"({"kind": "click"})", "name"},
        {R"({"kind": "click", "name": "x", "uin": 5})", "go together"},
        {R"({"kind": "expect element", "name": "x", "exists": false, "hidden": true})", "no state"},
        {R"({"kind": "expect element", "name": "x", "colour": "red"})", "colour"},
        {R"({"kind": "dump elements", "name": 3})", "name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_NE(Error(c.json).find(c.error), std::string::npos) << Error(c.json);
    }
}

TEST_F(ElementStepsTest, OpenExpectClickAndDump) {
    EXPECT_FALSE(Run(R"({"kind": "expect element", "name": "ChatFrameDockPanel"})").passed) << "no window yet";
    // The same missing element fails the plain expectation above and satisfies this one, so
    // absence has to be asked for.
    EXPECT_TRUE(Run(R"({"kind": "expect element", "name": "ChatFrameDockPanel", "exists": false})").passed);
    EXPECT_TRUE(Run(R"({"kind": "open chat", "uin": 30001, "chatType": 1})").passed);
    // Several states are checked in one step, and "parent" also shows that the panel sits under
    // ChatViewFrame, which the next part relies on.
    EXPECT_TRUE(Run(R"({"kind": "expect element", "uin": 30001, "chatType": 1, "name": "ChatFrameDockPanel",
                       "visible": true, "hidden": false, "enabled": true, "face": 0, "text": "",
                       "parent": "ChatViewFrame"})")
                    .passed);

    // A state that differs fails and says what it is.
    CJMComPtr<IZKElement> panel = zk::sim::FindInOpenWindows(L"ChatViewFrame");
    // Only the parent is hidden; the panel's own flag is not touched. The step must still report
    // the panel as not visible, so it has to take the ancestors into account.
    panel->SetHidden(TRUE);
    host::StepResult hidden = Run(R"({"kind": "expect element", "name": "ChatFrameDockPanel", "visible": true})");
    EXPECT_FALSE(hidden.passed);
    EXPECT_EQ(hidden.message, "visible is no");
    EXPECT_FALSE(Run(R"({"kind": "click", "name": "GroupInfoTabBtn"})").passed) << "hidden through an ancestor";
    // "refused" turns the verdict round: the step passes because the click is not taken.
    EXPECT_TRUE(Run(R"({"kind": "click", "name": "GroupInfoTabBtn", "refused": true})").passed);
    panel->SetHidden(FALSE);
    // The frame is shown again and the same click goes through, so it was the hiding alone that
    // stopped it.
    EXPECT_TRUE(Run(R"({"kind": "click", "name": "GroupInfoTabBtn", "refused": false})").passed);
    EXPECT_FALSE(Run(R"({"kind": "click", "name": "Nowhere"})").passed);
    // Chat 30001 is open, but a step that names 30002 must not fall back on it.
    EXPECT_FALSE(Run(R"({"kind": "expect element", "uin": 30002, "chatType": 1, "name": "ChatFrame"})").passed)
        << "another chat's window is not open";

    host::StepResult dump = Run(R"({"kind": "dump elements", "uin": 30001, "chatType": 1})");
    EXPECT_TRUE(dump.passed);
    // The dump writes one timeline line for each element, starting at the window itself. It is the
    // first dump of this test, so the number of lines equals the number in its message; an earlier
    // dump would have added to them.
    const std::vector<std::string> lines = Category("elements");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "ChatWindow (window)");
    EXPECT_EQ(dump.message, std::to_string(lines.size()) + " element(s)");
    EXPECT_FALSE(Run(R"({"kind": "dump elements", "name": "Nowhere"})").passed);
}

// A window may hold two frames of one name (the chat's own quick bar and the conference
// chat's): "within" looks under each in turn and takes the first that holds the element.
TEST_F(ElementStepsTest, WithinLooksUnderEveryElementOfThatName) {
    ASSERT_TRUE(Run(R"({"kind": "open chat", "uin": 30001, "chatType": 1})").passed);
    // Taken before the second bar is added, so this is surely the chat's own one.
    CJMComPtr<IZKElement> spOwnBar = zk::sim::FindInOpenWindows(L"QuickbarExtFrame");
    ASSERT_TRUE(spOwnBar);
    CJMComPtr<IZKElement> spPanel = zk::sim::FindInOpenWindows(L"ChatViewFrame");
    // Builds ConfChat, a second QuickbarExtFrame and a FaceBtn, one inside the other, under a
    // frame of the open chat. Hanging them there is what lets the steps find them.
    CJMComPtr<IZKElement> spConfChat = zk::sim::NewTypedElement(L"control", L"ConfChat", spPanel);
    CJMComPtr<IZKElement> spConfBar = zk::sim::NewTypedElement(L"frame", L"QuickbarExtFrame", spConfChat);
    zk::sim::NewTypedElement(L"button", L"FaceBtn", spConfBar);
    // A plain search by name stops at the chat's own bar. A "within" that did the same would never
    // reach the button, which was put in the second bar.
    EXPECT_EQ(zk::sim::FindInOpenWindows(L"QuickbarExtFrame"), spOwnBar) << "the chat's own comes first";

    const host::StepResult found =
        Run(R"({"kind": "expect element", "name": "FaceBtn", "within": "QuickbarExtFrame", "parent": "QuickbarExtFrame"})");
    EXPECT_TRUE(found.passed) << found.message;
    EXPECT_TRUE(Run(R"({"kind": "expect element", "uin": 30001, "chatType": 1, "name": "FaceBtn",
                       "within": "QuickbarExtFrame"})")
                    .passed);
    // ConfChat is the button's grandparent, so "within" covers every depth and not only direct
    // children.
    EXPECT_TRUE(Run(R"({"kind": "expect element", "name": "FaceBtn", "within": "ConfChat"})").passed);
    EXPECT_TRUE(Run(R"({"kind": "expect element", "name": "FaceBtn", "within": "ChatTitle", "exists": false})").passed)
        << "an element of that name that does not hold it";
    // Neither bar lies inside the other, so looking under both finds no bar, although two of that
    // name exist.
    EXPECT_TRUE(Run(R"({"kind": "expect element", "name": "QuickbarExtFrame", "within": "QuickbarExtFrame",
                       "exists": false})")
                    .passed)
        << "the element named \"within\" is not its own content";
    // A click follows the same rule as an expectation and also reaches the second bar.
    EXPECT_TRUE(Run(R"({"kind": "click", "name": "FaceBtn", "within": "QuickbarExtFrame"})").passed);
}

}  // namespace
