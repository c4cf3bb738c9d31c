// The scenario reader and the runner that plays a scenario on the loop.
#include <gtest/gtest.h>

#include <cstdarg>
#include <sstream>

#include "HostFixture.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "ScenarioSteps.h"
#include "TestFiles.h"
#include "TestObjects.h"
#include "calyx/AVLog.h"

namespace {

using namespace hosttest;

bool Parse(const std::string& text, const host::CStepKinds& kinds, host::Scenario& out, std::string& error) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        error = "test text is not JSON: " + errors;
        return false;
    }
    return host::ParseScenario(root, "s.json", kinds, out, error);
}

std::string Steps(const std::string& steps) { return R"({"name": "t", "steps": [)" + steps + "]}"; }

TEST(ScenarioReader, RefusesBadStepsNamingTheStepAndTheField) {
    const host::CStepKinds kinds;
    struct Case {
        const char* name;
        std::string text;
        std::string fragment;
    } cases[] = {
        {"no name", R"({"steps": []})", "s.json: name: missing"},
        {"no steps", R"({"name": "t"})", "s.json: steps: missing"},
        {"own account 0", R"({"name": "t", "self": 0, "steps": []})", "s.json: self: must not be 0"},
        {"own account too large", R"({"name": "t", "self": 4294967296, "steps": []})",
         "s.json: self: must be at most 4294967295"},
        {"own account as text", R"({"name": "t", "self": "10001", "steps": []})", "s.json: self: expected a whole number"},
        {"an unknown clock", R"({"name": "t", "clock": "fast", "steps": []})",
         R"(s.json: clock: expected "real" or "manual")"},
        {"a step not an object", Steps("1"), "s.json: steps[0]: expected an object"},
        {"a step without a kind", Steps(R"({"ms": 1})"), "steps[0].kind: missing"},
        {"an unknown kind", Steps(R"({"kind": "jump"})"),
         R"(steps[0].kind: unknown step kind "jump" (known: ")"},
        {"an unknown field", Steps(R"({"kind": "wait", "ms": 1, "colour": 2})"), "steps[0].colour: unknown field"},
        {"a wait without time", Steps(R"({"kind": "wait"})"), "steps[0].ms: missing"},
        {"a negative wait", Steps(R"({"kind": "wait", "ms": -5})"), "steps[0].ms: expected a whole number"},
        {"a fractional wait", Steps(R"({"kind": "wait", "ms": 1.5})"), "steps[0].ms: expected a whole number"},
        {"a wait too long", Steps(R"({"kind": "wait", "ms": 3600001})"), "steps[0].ms: must be at most 3600000"},
        {"an empty step list", R"({"name": "t", "steps": []})", "s.json: steps: empty: a scenario plays at least one step"},
        {"a time going down",
         Steps(R"({"kind": "wait", "ms": 1, "at": 300}, {"kind": "wait", "ms": 1}, {"kind": "wait", "ms": 1, "at": 200})"),
         "s.json: steps[2].at: 200 is before the 300 of an earlier step"},
        {"a time as text", Steps(R"({"kind": "wait", "ms": 1}, {"kind": "wait", "ms": 1, "at": "5"})"),
         "steps[1].at: expected a whole number"},
        {"a log expectation matching everything", Steps(R"({"kind": "expect log"})"), "steps[0]: needs \"tag\""},
        {"at least and never", Steps(R"({"kind": "expect log", "tag": "x", "atLeast": 2, "never": true})"),
         "steps[0].never: cannot stand with \"atLeast\""},
        {"a bad channel", Steps(R"({"kind": "expect log", "tag": "x", "channel": "radio"})"),
         "steps[0].channel: expected \"av\" or \"plain\""},
        {"never not a boolean", Steps(R"({"kind": "expect log", "tag": "x", "never": 1})"),
         "steps[0].never: expected true or false"},
        {"a bad point", Steps(R"({"kind": "expect registrations", "point": "p", "count": 1})"),
         "steps[0].point: not a GUID"},
        {"count and at least", Steps(R"({"kind": "expect registrations", "point": "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9EA1}", "count": 1, "atLeast": 1})"),
         "steps[0]: needs exactly one of \"count\" and \"atLeast\""},
        {"neither count nor at least", Steps(R"({"kind": "expect registrations", "point": "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9EA1}"})"),
         "steps[0]: needs exactly one of"},
        {"a component without a class", Steps(R"({"kind": "expect component"})"), "steps[0].classId: missing"},
        {"a component that may be absent", Steps(R"({"kind": "expect component", "classId": "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9EA1}", "ifInBuild": true})"),
         "steps[0].ifInBuild: unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Scenario scenario;
        std::string error;
        EXPECT_FALSE(Parse(c.text, kinds, scenario, error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_TRUE(scenario.steps.empty());
    }
}

TEST(ScenarioWorld, EveryAccountGroupAndDiscussionAStepNamesIsInTheHostsWorld) {
    struct Case {
        const char* name;
        std::string steps;
        std::string error;  // empty: the scenario is good
    } cases[] = {
        {"standing ones", R"({"kind": "start session", "uin": 30001, "sessionType": 3},
                             {"kind": "start session", "uin": 40004, "sessionType": 1},
                             {"kind": "start session", "uin": 20002, "sessionType": 2},
                             {"kind": "booking", "discussion": 40001})", ""},
        {"an unknown group", R"({"kind": "wait", "ms": 1}, {"kind": "start session", "uin": 99999, "sessionType": 3})",
         "s.json: steps[1].uin: group 99999 is not in the host's world (a \"group\" step adds one)"},
        {"a group a step adds, named before it is added",
         R"({"kind": "start session", "uin": 31000, "sessionType": 3}, {"kind": "group", "uin": 31000})", ""},
        {"an unknown discussion", R"({"kind": "expect schedule command", "op": 2, "discussion": 49999})",
         "s.json: steps[0].discussion: discussion 49999 is not in the host's world"},
        {"an unknown discussion by session", R"({"kind": "expect session", "uin": 40009, "sessionType": 1, "state": 5})",
         "steps[0].uin: discussion 40009 is not in the host's world"},
        {"a discussion and its members added",
         R"({"kind": "discussion", "uin": 41000, "members": [10001, 29999]},
            {"kind": "start session", "uin": 41000, "sessionType": 1},
            {"kind": "start session", "uin": 29999, "sessionType": 2})", ""},
        {"an unknown account", R"({"kind": "start session", "uin": 29999, "sessionType": 2})",
         "steps[0].uin: account 29999 is not in the host's world"},
        {"a group field that is no number", R"({"kind": "member name", "group": true, "chat": 99999})", ""},
        {"a group by its field", R"({"kind": "group card", "group": 38888})",
         "steps[0].group: group 38888 is not in the host's world"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value root;
        std::istringstream in(Steps(c.steps));
        std::string parseError;
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &root, &parseError)) << parseError;
        std::vector<host::WorldUse> uses;
        host::HostWorld world = host::HostWorld::Standing();
        host::HostWorld declared;
        host::CollectWorldUses(root, uses, declared);
        world.Merge(declared);
        std::string error;
        EXPECT_EQ(host::CheckWorldUses(uses, world, "s.json", error), c.error.empty()) << error;
        if (c.error.empty())
            EXPECT_TRUE(error.empty()) << error;
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(ScenarioReader, ReadsAFileAndLaterKindsAddedByName) {
    host::CStepKinds kinds;
    std::string seen;
    kinds.Add("chat event", [&seen](host::CJsonObject& fields, host::ScenarioStep& step) {
        std::string text;
        if (!fields.String("text", text, true)) return false;
        step.description = "chat " + text;
        step.run = [&seen, text](host::StepContext&) {
            seen = text;
            return host::StepResult{};
        };
        return true;
    });
    TempFolder dir;
    const std::string path = dir.Write(
        "s.json", R"({"name": "t", "self": 10001, "steps": [{"kind": "chat event", "text": "hi", "at": 20, "note": "n"},
                     {"kind": "wait", "ms": 5}]})");
    host::Scenario scenario;
    std::string error;
    ASSERT_TRUE(host::ReadScenario(path, kinds, scenario, error)) << error;
    EXPECT_EQ(scenario.selfUin, 10001u);
    ASSERT_EQ(scenario.steps.size(), 2u);
    EXPECT_EQ(scenario.steps[0].kind, "chat event");
    EXPECT_EQ(scenario.steps[0].atMs, 20u);
    EXPECT_EQ(scenario.steps[0].note, "n");
    EXPECT_EQ(scenario.steps[0].description, "chat hi");
    EXPECT_FALSE(scenario.steps[1].atMs);
    EXPECT_FALSE(scenario.manualClock);
    ASSERT_TRUE(Parse(Steps(R"({"kind": "wait", "ms": 1, "at": 5}, {"kind": "wait", "ms": 1, "at": 5})"), kinds,
                      scenario, error))
        << "two steps at one time: " << error;
    EXPECT_FALSE(scenario.selfUin) << "no own account unless the scenario names one";
    ASSERT_TRUE(Parse(R"({"name": "t", "clock": "manual", "steps": [{"kind": "wait", "ms": 1}]})", kinds, scenario, error))
        << error;
    EXPECT_TRUE(scenario.manualClock);

    EXPECT_FALSE(host::ReadScenario(dir.Path("missing.json"), kinds, scenario, error));
    EXPECT_NE(error.find("missing.json: cannot open the file"), std::string::npos) << error;
    EXPECT_FALSE(Parse(Steps(R"({"kind": "chat event"})"), kinds, scenario, error));
    EXPECT_NE(error.find("steps[0].text: missing"), std::string::npos) << error;
}

void LogAV(INT level, LPCWSTR tag, LPCWSTR format, ...) {
    tagLogObj record{};
    record.nLevel = level;
    va_list args;
    va_start(args, format);
    JMAVLog_DoAVLogVW(&record, tag, format, args);
    va_end(args);
}

class ScenarioRunnerTest : public folio::testkit::HostFixture {
protected:
    ScenarioRunnerTest() {
        // "mark" notes the loop time at which it runs.
        m_kinds.Add("mark", [this](host::CJsonObject&, host::ScenarioStep& step) {
            step.run = [this](host::StepContext&) {
                m_marks.push_back(win::CurrentClock().MonotonicMs() - m_startMs);
                return host::StepResult{};
            };
            return true;
        });
    }
    host::Scenario Load(const std::string& steps) {
        host::Scenario scenario;
        std::string error;
        EXPECT_TRUE(Parse(Steps(steps), m_kinds, scenario, error)) << error;
        return scenario;
    }
    host::StepContext Context() { return host::StepContext{Core(), LogCapture(), Timeline()}; }

    host::CStepKinds m_kinds;
    std::vector<std::uint64_t> m_marks;
    std::uint64_t m_startMs = 0;
};

TEST_F(ScenarioRunnerTest, StepsRunAtTheirTimesOnTheLoop) {
    const host::Scenario scenario = Load(R"({"kind": "mark"}, {"kind": "wait", "ms": 100}, {"kind": "mark"},
        {"kind": "mark", "at": 50}, {"kind": "mark", "at": 300})");
    host::CScenarioRunner runner(scenario, Context(), Loop());
    int finished = 0;
    runner.SetOnFinished([&finished] { ++finished; });
    m_startMs = win::CurrentClock().MonotonicMs();
    runner.Start();
    EXPECT_TRUE(m_marks.empty()) << "steps run as tasks, not inside Start";
    RunUntilIdle();
    EXPECT_EQ(m_marks, std::vector<std::uint64_t>{0});
    Advance(99);
    EXPECT_EQ(m_marks.size(), 1u);
    Advance(1);
    EXPECT_EQ(m_marks, (std::vector<std::uint64_t>{0, 100, 100})) << "a time already past holds nothing back";
    Advance(199);
    EXPECT_EQ(m_marks.size(), 3u);
    EXPECT_FALSE(runner.Finished());
    Advance(1);
    EXPECT_EQ(m_marks, (std::vector<std::uint64_t>{0, 100, 100, 300}));
    EXPECT_TRUE(runner.Finished());
    EXPECT_EQ(finished, 1);
}

TEST_F(ScenarioRunnerTest, ExpectationsPassOrFailWithTheirReasons) {
    auto listener = MakeListener("l");
    CoreInterface()->RegisterExtension(kPointA, GUID_NULL, nullptr, static_cast<ITestListener*>(listener.p()));
    LogAV(2, L"Calyx|ConfService", L"[%p]Initialize, dwUin[%lu]", nullptr, DWORD{5});
    LogAV(3, L"Calyx|ConfSession", L"failed");

    const host::Scenario scenario = Load(R"(
        {"kind": "expect log", "tag": "Calyx|ConfService", "text": "Initialize, dwUin[5]"},
        {"kind": "expect log", "tag": "Calyx|ConfService", "atLeast": 2, "note": "twice"},
        {"kind": "expect log", "minLevel": 3, "never": true},
        {"kind": "expect log", "text": "failed", "channel": "plain"},
        {"kind": "expect registrations", "point": "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9EA1}", "count": 1},
        {"kind": "expect registrations", "point": "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9EA1}", "atLeast": 2},
        {"kind": "expect component", "classId": "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9F01}"},
        {"kind": "expect component", "classId": "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9F01}", "exists": false})");
    host::CScenarioRunner runner(scenario, Context(), Loop());
    runner.Start();
    RunUntilIdle();
    ASSERT_TRUE(runner.Finished());
    EXPECT_EQ(runner.ExpectationCount(), 8u);
    EXPECT_EQ(runner.FailedExpectationCount(), 5u);
    const auto& failures = runner.Failures();
    ASSERT_EQ(failures.size(), 5u);
    EXPECT_NE(failures[0].find("step 2: "), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("1 matching record(s) [twice]"), std::string::npos) << failures[0];
    EXPECT_NE(failures[1].find("step 3: "), std::string::npos) << failures[1];
    EXPECT_NE(failures[2].find("step 4: "), std::string::npos) << "the record came on the audio/video channel";
    EXPECT_NE(failures[3].find("step 6: "), std::string::npos) << failures[3];
    EXPECT_NE(failures[3].find("1 registration(s)"), std::string::npos) << failures[3];
    EXPECT_NE(failures[4].find("step 7: "), std::string::npos) << failures[4];
    EXPECT_NE(failures[4].find("is not created"), std::string::npos) << failures[4];
}

TEST_F(ScenarioRunnerTest, ARunnerGoneBeforeItsStepsLeavesNothingBehind) {
    const host::Scenario scenario = Load(R"({"kind": "mark"}, {"kind": "wait", "ms": 10}, {"kind": "mark"})");
    {
        host::CScenarioRunner runner(scenario, Context(), Loop());
        runner.Start();
        RunUntilIdle();
        ASSERT_EQ(m_marks.size(), 1u);
    }
    Advance(20);
    EXPECT_EQ(m_marks.size(), 1u) << "the queued step of a destroyed runner does nothing";
}

}  // namespace
