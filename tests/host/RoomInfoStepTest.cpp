// The scenario step that sums up a room record of the plug-in.
#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "ScenarioSteps.h"
#include "hearth/sim.h"
#include "keelson/sim.h"

namespace {

class RoomInfoStepTest : public folio::testkit::HostFixture {
protected:
    RoomInfoStepTest() {
        hearth::sim::ClearStringTables();
        hearth::sim::SetString(L"Folio", L"Conference_AppInfo_OthersInVideoState", L" in video");
        hearth::sim::SetString(L"Folio", L"Conference_AppInfo_Etc", L" +$USERCOUNT$");
        keelson::sim::SetSelfUin(10001);
    }
    ~RoomInfoStepTest() override {
        Core().Shutdown();
        hearth::sim::ClearStringTables();
        keelson::sim::SetSelfUin(0);
    }

    bool Parse(const std::string& step, host::Scenario& out, std::string& error) {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        const std::string text = R"({"name": "t", "steps": [)" + step + "]}";
        Json::Value root;
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &error)) return false;
        return host::ParseScenario(root, "s.json", m_kinds, out, error);
    }
    // Plays the one-step scenario; the failures it reported.
    std::vector<std::string> Play(const host::Scenario& scenario) {
        host::CScenarioRunner runner(scenario, host::StepContext{Core(), LogCapture(), Timeline()}, Loop());
        runner.Start();
        RunUntilIdle();
        EXPECT_TRUE(runner.Finished());
        return runner.Failures();
    }
    bool TimelineHas(const std::string& fragment) {
        for (const auto& line : Timeline().Lines())
            if (line.category == "room" && line.text.find(fragment) != std::string::npos) return true;
        return false;
    }

    host::CStepKinds m_kinds;
};

TEST_F(RoomInfoStepTest, PrintsTheBriefTextAndChecksItAgainstTheExpectation) {
    host::Scenario scenario;
    std::string error;
    ASSERT_TRUE(Parse(R"({"kind": "room brief text", "uin": 30001, "sessionType": 3, "appType": 2,
                          "members": [10001, 20002, 30003], "expect": "20002 +3 in video"})",
                      scenario, error))
        << error;
    EXPECT_TRUE(scenario.steps[0].expectation);
    EXPECT_TRUE(Play(scenario).empty());
    EXPECT_TRUE(TimelineHas("{30001, 3} brief text: \"20002 +3 in video\""));

    ASSERT_TRUE(Parse(R"({"kind": "room brief text", "uin": 30001, "sessionType": 3, "appType": 2,
                          "members": [20002, 30003], "userCount": 7, "expect": "+3"})",
                      scenario, error))
        << error;
    const auto failures = Play(scenario);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("\"20002 +7 in video\""), std::string::npos) << failures[0];

    ASSERT_TRUE(Parse(R"({"kind": "room brief text", "uin": 30001, "sessionType": 3, "appType": 0, "members": []})",
                      scenario, error))
        << error;
    const auto noText = Play(scenario);
    ASSERT_EQ(noText.size(), 1u) << "a room with nothing to tell fails the step";
    EXPECT_NE(noText[0].find("no brief text"), std::string::npos) << noText[0];
}

TEST_F(RoomInfoStepTest, RefusesStepsItCannotPlay) {
    struct Case {
        const char* name;
        std::string step;
        std::string fragment;
    };
    const Case kCases[] = {
        {"no session", R"({"kind": "room brief text", "appType": 1, "members": []})", "steps[0].uin: missing"},
        {"uin 0", R"({"kind": "room brief text", "uin": 0, "sessionType": 3, "appType": 1, "members": []})",
         "steps[0].uin: must not be 0"},
        {"an unknown session type",
         R"({"kind": "room brief text", "uin": 1, "sessionType": 4, "appType": 1, "members": []})",
         "steps[0].sessionType: must be at most 3"},
        {"a member that is no number",
         R"({"kind": "room brief text", "uin": 1, "sessionType": 3, "appType": 1, "members": [5, "x"]})",
         "steps[0].members: item 1 is not an account number"},
        {"an unknown field",
         R"({"kind": "room brief text", "uin": 1, "sessionType": 3, "appType": 1, "members": [], "colour": 1})",
         "steps[0].colour: unknown field"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        host::Scenario scenario;
        std::string error;
        EXPECT_FALSE(Parse(c.step, scenario, error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
