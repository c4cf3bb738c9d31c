// The scenario steps of phone participants and of the display.
#include <gtest/gtest.h>

#include "testkit/StepKit.h"

#include <string>
#include <vector>

#include "HostFixture.h"
#include "IConfPSTNUserMgr.h"
#include "ScenarioSteps.h"
#include "keelson/KsvcSim.h"
#include "signalling/ConfPSTNUserMgr.h"
#include "tiller/MsgTipSim.h"
#include "win/DisplaySim.h"

namespace {

// Drives the steps for phone participants and for the display from JSON, with the real
// CLSID_ConfPSTNUserMgr component running on the fixture's core. A phone member step reports a
// participant, which leaves a look-up pending; a look-up answer step then supplies the number, and
// expect steps compare the name, call state and tips that result. Display steps replace the
// simulated monitors and print the new work areas on the timeline. Tips, requests and display
// belong to process-wide simulations, so the fixture clears them around a test.
class PhoneMemberStepsTest : public folio::testkit::HostFixture {
protected:
    PhoneMemberStepsTest() {
        tiller::sim::ClearMsgTips();
        keelson::sim::ClearKsvcRequests();
        // The component is registered together with the interface id it serves, and this has to
        // come before StartComponents for it to be started.
        AddComponent(CLSID_ConfPSTNUserMgr, {com::IidOf<IConfPSTNUserMgr>()}, L"CConfPSTNUserMgr");
        StartComponents();
    }
    ~PhoneMemberStepsTest() override {
        // The core is shut down first, so anything the component leaves in the simulations while
        // stopping is cleared as well.
        Core().Shutdown();
        tiller::sim::ClearMsgTips();
        keelson::sim::ClearKsvcRequests();
        win::sim::ResetDisplay();
    }
    host::StepResult Run(const std::string& json) {
        std::string error;
        host::ScenarioStep step = folio::testkit::ParseStep(kinds, json, error);
        EXPECT_EQ(error, "");
        // The EXPECT above does not end the function, so a step that failed to parse still gets
        // here. Without this check its empty run would be called.
        if (!step.run) return host::StepResult{false, "not read", 0};
        host::StepContext ctx{Core(), LogCapture(), Timeline()};
        return step.run(ctx);
    }
    // Matches part of a printed line, so the tests need not repeat what the timeline puts around
    // the text.
    bool TimelineHas(const std::string& fragment) {
        for (const auto& line : Timeline().Printed())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }
    // Used by Run and by the tests that parse a step without running it.
    const host::CStepKinds kinds;
};

TEST_F(PhoneMemberStepsTest, BadFieldsAreRefused) {
    // Each fragment is a part of the error that identifies the refused field or rule. Rectangles
    // are left, top, right, bottom, so the monitor 0, 0, 0, 10 has a height of 10 but no width and
    // is refused as empty.
    const struct {
        const char* json;
        const char* fragment;
    } cases[] = {
        {R"({"kind": "phone member", "discussion": 40001, "tinyid": 5})", "status"},
        {R"({"kind": "phone member", "discussion": 40001, "tinyid": 0, "status": 1})", "must not be 0"},
        {R"({"kind": "phone look-up answer", "tinyid": 5, "identifier": "86-1", "fail": true})", "\"fail\""},
        {R"({"kind": "phone look-up answer", "tinyid": 5})", "\"identifier\""},
        {R"({"kind": "expect phone member", "discussion": 40001, "tinyid": 5})", "\"name\" or \"inCall\""},
        {R"({"kind": "expect phone tip"})", "text"},
        {R"({"kind": "host display change", "monitors": []})", "at least one"},
        {R"({"kind": "host display change", "monitors": [{"monitor": [0, 0, 0, 10], "work": [0, 0, 1, 1]}]})",
         "empty"},
        {R"({"kind": "host display change", "monitors": [{"monitor": [0, 0, 10, 10]}]})", "work"},
        {R"({"kind": "host display change", "monitors": [{"monitor": [0, 0, 10, 10], "work": [0, 0, 10, 10], "dpi": 2}]})",
         "unknown field"},
        {R"({"kind": "host display change", "monitors": [{"monitor": [0, 0, 10, 10], "work": [0, 0, 10, 10], "scale": 0}]})",
         "scale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        // The parsed step is dropped, since these cases stop at the error and nothing is run.
        folio::testkit::ParseStep(kinds, c.json, error);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST_F(PhoneMemberStepsTest, AMemberNamedOnceTheLookUpAnswers) {
    // The same JSON is run twice in this test. Here no participant has caused a look-up, so there
    // is nothing to answer; after the phone member step below it passes.
    EXPECT_FALSE(Run(R"({"kind": "phone look-up answer", "tinyid": 5, "identifier": "86-13812345678"})").passed)
        << "nothing pending";
    EXPECT_TRUE(Run(R"({"kind": "phone member", "discussion": 40001, "tinyid": 5, "status": 1})").passed);
    // The number is not known yet, so the tip begins with the text key Conference_PSTN_PhoneUser
    // where a name would stand, directly followed by the key of the entering tip.
    EXPECT_TRUE(TimelineHas("tip in chat 40001 (type 3): Conference_PSTN_PhoneUserConference_PSTN_Tips_UserEnter"));
    // A count of 1 also rules out a second tip for the same entry.
    EXPECT_TRUE(Run(R"({"kind": "expect phone tip", "text": "Conference_PSTN_Tips_UserEnter", "count": 1})").passed);
    EXPECT_FALSE(Run(R"({"kind": "expect phone tip", "text": "Conference_PSTN_Tips_UserQuit"})").passed);

    EXPECT_TRUE(Run(R"({"kind": "phone look-up answer", "tinyid": 5, "identifier": "86-13812345678"})").passed);
    // The answer 86-13812345678 becomes 138***78: the part up to the dash is dropped, the first
    // three and last two digits stay, and three stars replace the six between them.
    EXPECT_TRUE(
        Run(R"({"kind": "expect phone member", "discussion": 40001, "tinyid": 5, "name": "138***78", "inCall": true})")
            .passed);
    // Asking for the full number must fail, which shows that the masked form is what is stored as
    // the name. The message has to show the actual name so a failing scenario can be read.
    const host::StepResult wrong =
        Run(R"({"kind": "expect phone member", "discussion": 40001, "tinyid": 5, "name": "13812345678"})");
    EXPECT_FALSE(wrong.passed);
    EXPECT_NE(wrong.message.find("138***78"), std::string::npos) << wrong.message;

    // Status 0 takes the participant out of the call. The member can still be looked up
    // afterwards, now with inCall false.
    EXPECT_TRUE(Run(R"({"kind": "phone member", "discussion": 40001, "tinyid": 5, "status": 0})").passed);
    EXPECT_TRUE(Run(R"({"kind": "expect phone member", "discussion": 40001, "tinyid": 5, "inCall": false})").passed);
}

TEST_F(PhoneMemberStepsTest, DisplayChangeShowsTheNewWorkAreas) {
    // The first monitor lies left of the origin and so has negative x values. Both work areas are
    // 40 pixels shorter than their monitors: 1080 to 1040 and 1440 to 1400.
    const host::StepResult r = Run(
        R"({"kind": "host display change", "monitors": [{"monitor": [-1920, 0, 0, 1080], "work": [-1920, 0, 0, 1040]},)"
        R"( {"monitor": [0, 0, 2560, 1440], "work": [0, 0, 2560, 1400], "scale": 1.5}]})");
    EXPECT_TRUE(r.passed);
    // The timeline prints the work rectangles, not the monitor ones, in the order the step gave
    // them.
    EXPECT_TRUE(TimelineHas("work areas now (-1920, 0, 0, 1040), (0, 0, 2560, 1400)"));
    const auto monitors = win::sim::Monitors();
    // Fatal, because the next line indexes the second monitor.
    ASSERT_EQ(monitors.size(), 2u);
    EXPECT_EQ(monitors[1].dScale, 1.5);
}

}  // namespace
