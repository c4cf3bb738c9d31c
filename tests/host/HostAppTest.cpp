// Whole runs of the host: configuration, scenario, load, components, expectations, unload.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "HostApp.h"
#include "Timeline.h"
#include "ScenarioSteps.h"
#include "TestFiles.h"
#include "hearth/StringTable.h"
#include "keelson/ContactUtil.h"
#include "keelson/sim.h"
#include "plugins/TestPluginIds.h"

namespace {

using hosttest::TempFolder;

std::string PluginPath(const char* variant) {
    return std::string(FOLIO_TESTPLUGIN_DIR) + "/folio_testplugin_" + variant + ".so";
}

const char* const kConfig = R"({
  "pluginName": "TestPlugin",
  "components": [
    { "classId": "{7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F04}", "name": "Absent" },
    { "classId": "{7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F01}", "name": "TestComponent",
      "services": ["{7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F02}"] }
  ]
})";

std::string Scenario(const std::string& lastStep, const std::string& top = "") {
    return R"({"name": "t", )" + top + R"("steps": [
      {"kind": "expect component", "classId": "{7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F01}"},
      {"kind": "expect log", "tag": "TestPlugin", "text": "Initialize"},
      {"kind": "wait", "ms": 5},
      )" + lastStep + "]}";
}

const char* const kHolds = R"({"kind": "expect registrations", "point": "{7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F03}", "count": 1})";

class HostAppTest : public ::testing::Test {
protected:
    int Run(const char* variant, const std::string& config, const std::string& scenario,
            host::TimelineMode mode = host::TimelineMode::Verbose) {
        host::HostOptions options;
        options.plugin = PluginPath(variant);
        options.config = m_dir.Write("config.json", config);
        options.scenario = m_dir.Write("scenario.json", scenario);
        options.quiet = mode == host::TimelineMode::Quiet;
        options.verbose = mode == host::TimelineMode::Verbose;
        m_out.str("");
        m_err.str("");
        return host::RunHost(options, m_kinds, m_out, m_err);
    }
    bool Printed(const std::string& fragment) const { return m_out.str().find(fragment) != std::string::npos; }

    TempFolder m_dir;
    host::CStepKinds m_kinds;
    std::ostringstream m_out, m_err;
};

TEST_F(HostAppTest, APassingRunPrintsItsTimelineAndExitsZero) {
    ASSERT_EQ(Run("good", kConfig, Scenario(kHolds)), host::kExitPassed) << m_out.str() << m_err.str();
    const std::string out = m_out.str();
    for (const char* fragment : {
             "load       " FOLIO_TESTPLUGIN_DIR "/folio_testplugin_good.so",
             "log        AV L2 TestPlugin  attach",
             "{7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F04} Absent: class not registered",
             "created {7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F01} TestComponent",
             "register   at {7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F03} (1)",
             "step 4: expect 1 registration(s) at {7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F03}  -> passed",
             "unregister at {7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F03} (0 left)",
             "released {7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F01} TestComponent",
             "unload     components stopped; DllCanUnloadNow S_OK",
             "log        AV L2 TestPlugin  detach",
         }) {
        EXPECT_NE(out.find(fragment), std::string::npos) << fragment << "\n" << out;
    }
    // Stopped before it is released, and detached last.
    EXPECT_LT(out.find("TestPlugin  Uninitialize"), out.find("released {7E1A0C52"));
    EXPECT_LT(out.find("released {7E1A0C52"), out.find("TestPlugin  detach"));
    EXPECT_NE(out.find("folio-host: 3 passed, 0 failed\n"), std::string::npos) << out;
    EXPECT_TRUE(m_err.str().empty()) << m_err.str();
}

TEST_F(HostAppTest, OnTheManualClockAWaitMovesTimeAtOnce) {
    const std::string hour = R"({"kind": "wait", "ms": 3600000}, )" + std::string(kHolds);
    ASSERT_EQ(Run("good", kConfig, Scenario(hour, R"("clock": "manual", )")), host::kExitPassed) << m_out.str();
    EXPECT_TRUE(Printed("manual clock: time moves to the next task whenever nothing is due")) << m_out.str();
    EXPECT_TRUE(Printed("[3600005 ms] expect     step 5: expect 1 registration(s)")) << m_out.str();
    EXPECT_TRUE(Printed("folio-host: 3 passed, 0 failed\n")) << m_out.str();
}

TEST_F(HostAppTest, QuietPrintsOnlyTheResult) {
    ASSERT_EQ(Run("good", kConfig, Scenario(kHolds), host::TimelineMode::Quiet), host::kExitPassed) << m_err.str();
    EXPECT_EQ(m_out.str(), "folio-host: 3 passed, 0 failed\n");
}

TEST_F(HostAppTest, ByDefaultTheSetUpAndTeardownAreALineEachAndTheRunShowsItsStepsNotTheWholeLog) {
    ASSERT_EQ(Run("good", kConfig, Scenario(kHolds), host::TimelineMode::Normal), host::kExitPassed) << m_out.str();
    const std::string out = m_out.str();
    for (const char* fragment : {
             "set-up     ",
             ", component 2, ",  // created and "class not registered", counted in the set-up's line
             "; --verbose prints them",
             "step 4: expect 1 registration(s) at {7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F03}  -> passed",
             "scenario   done: 3 of 3 expectation(s) passed",
             "teardown   ",
             "(unregister ",
             "folio-host: 3 passed, 0 failed\n",
         })
        EXPECT_NE(out.find(fragment), std::string::npos) << fragment << "\n" << out;
    for (const char* hidden : {"log        ", "created {7E1A0C52", "register   at", "unload     "})
        EXPECT_EQ(out.find(hidden), std::string::npos) << hidden << "\n" << out;
    EXPECT_LT(out.find("set-up     "), out.find("step 1:"));
    EXPECT_LT(out.find("done: 3 of 3"), out.find("teardown   "));
    const auto lines = std::count(out.begin(), out.end(), '\n');
    EXPECT_EQ(lines, 9) << "set-up, scenario, four steps, done, teardown, result\n" << out;
}

TEST_F(HostAppTest, AFailedExpectationExitsOneWithItsReason) {
    const std::string wrong = R"({"kind": "expect registrations", "point": "{7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F03}", "count": 2, "note": "two listeners"})";
    EXPECT_EQ(Run("good", kConfig, Scenario(wrong), host::TimelineMode::Quiet), host::kExitFailed);
    EXPECT_TRUE(Printed("folio-host: FAILED step 4: expect 2 registration(s)")) << m_out.str();
    EXPECT_TRUE(Printed("1 registration(s) at {7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F03} [two listeners]")) << m_out.str();
    EXPECT_TRUE(Printed("folio-host: 2 passed, 1 failed\n")) << m_out.str();
}

TEST_F(HostAppTest, APluginThatCannotUnloadFailsTheRunAndSaysWhatHolds) {
    EXPECT_EQ(Run("leak", kConfig, Scenario(kHolds), host::TimelineMode::Quiet), host::kExitFailed);
    EXPECT_TRUE(Printed("the plug-in cannot unload: DllCanUnloadNow returned 0x00000001")) << m_out.str();
    EXPECT_TRUE(Printed("TestComponent had 1 reference(s) left when the host released it")) << m_out.str();
    EXPECT_TRUE(Printed("folio-host: 3 passed, 0 failed\n")) << "the expectations themselves held";
}

TEST_F(HostAppTest, BadInputExitsTwoBeforeThePluginIsTouched) {
    struct Case {
        const char* name;
        const char* variant;
        std::string config;
        std::string scenario;
        std::string fragment;
        int exit;
    } cases[] = {
        {"a bad configuration", "good", R"({"pluginName": "T", "components": [{"classId": "x"}]})", Scenario(kHolds),
         "config.json: components[0].classId: not a GUID", host::kExitBadInput},
        {"a bad scenario", "good", kConfig, R"({"name": "t", "steps": [{"kind": "teleport"}]})",
         "scenario.json: steps[0].kind: unknown step kind \"teleport\"", host::kExitBadInput},
        {"a group the host's world does not hold", "good", kConfig,
         R"({"name": "t", "steps": [{"kind": "start session", "uin": 99999, "sessionType": 3}]})",
         "scenario.json: steps[0].uin: group 99999 is not in the host's world", host::kExitBadInput},
        {"an empty step list", "good", kConfig, R"({"name": "t", "steps": []})", "scenario.json: steps: empty",
         host::kExitBadInput},
        {"a missing string table", "good", R"({"pluginName": "T", "stringTable": "nowhere.txt", "components": []})",
         Scenario(kHolds), "config.json: stringTable: ", host::kExitBadInput},
        {"a library missing an export", "noexport", kConfig, Scenario(kHolds), "does not export DllUnregisterServer",
         host::kExitBadInput},
        {"a library refusing to attach", "refuse", kConfig, Scenario(kHolds), "DllMain refused", host::kExitFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.variant, c.config, c.scenario), c.exit);
        EXPECT_NE(m_err.str().find(c.fragment), std::string::npos) << m_err.str();
        EXPECT_FALSE(Printed("created ")) << "no component was created";
    }
}

TEST_F(HostAppTest, TheScenariosOwnAccountIsSetBeforeThePluginRunsAndOnlyForTheRun) {
    keelson::sim::SetSelfUin(555);  // what the process had before
    struct Case {
        const char* name;
        std::string top;
        const char* hostLine;
        const char* pluginLine;
    } cases[] = {
        {"named", R"("self": 10001, )", "host       own account 10001 (\"self\" of the scenario)",
         "TestPlugin  Initialize, own account 10001"},
        {"the highest account", R"("self": 4294967295, )", "own account 4294967295 (\"self\" of the scenario)",
         "Initialize, own account 4294967295"},
        {"none named", "", "host       own account 555: the scenario names none (\"self\")",
         "TestPlugin  Initialize, own account 555"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run("good", kConfig, Scenario(kHolds, c.top)), host::kExitPassed) << m_out.str() << m_err.str();
        const std::string out = m_out.str();
        EXPECT_NE(out.find(c.pluginLine), std::string::npos) << out;
        EXPECT_NE(out.find(c.hostLine), std::string::npos) << out;
        EXPECT_LT(out.find(c.hostLine), out.find("log        AV L2 TestPlugin  attach")) << "told before the library loads";
        EXPECT_EQ(Util::Contact::GetSelfUin(), 555u) << "the account the process had is back after the run";
    }
    keelson::sim::SetSelfUin(0);
}

TEST_F(HostAppTest, LoadsTheStringTableOfTheConfiguration) {
    m_dir.Write("strings.txt", "Conference_Tips_Buddy_EndConf=The conference has ended\n");
    const std::string config = R"({"pluginName": "TestStrings", "stringTable": "strings.txt", "components": []})";
    ASSERT_EQ(Run("good", config, R"({"name": "t", "steps": [{"kind": "wait", "ms": 1}]})", host::TimelineMode::Quiet), host::kExitPassed) << m_err.str();
    EXPECT_EQ(std::wstring(JMLoadString(L"Conference_Tips_Buddy_EndConf", L"TestStrings").GetString()),
              L"The conference has ended");
}

}  // namespace

namespace {

TEST(HostOptions, ReadsTheCommandLineOverItsDefaults) {
    host::HostOptions defaults;
    defaults.plugin = "lib.so";
    defaults.config = "c.json";
    defaults.scenario = "s.json";
    host::HostOptions got;
    std::string error;
    ASSERT_TRUE(host::ParseHostOptions({"--scenario", "x.json", "--quiet", "--plugin=other.so"}, defaults, got, error))
        << error;
    EXPECT_EQ(got.plugin, "other.so");
    EXPECT_EQ(got.config, "c.json");
    EXPECT_EQ(got.scenario, "x.json");
    EXPECT_TRUE(got.quiet);
    EXPECT_FALSE(got.verbose);
    ASSERT_TRUE(host::ParseHostOptions({"-v"}, defaults, got, error)) << error;
    EXPECT_TRUE(got.verbose);
    EXPECT_FALSE(got.quiet);

    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    } bad[] = {
        {{"--scenario"}, "--scenario needs a value"},
        {{"--config="}, "--config needs a value"},
        {{"--verbose=yes"}, "unknown option: --verbose=yes"},
        {{"--quiet", "-v"}, "--quiet and --verbose exclude each other"},
        {{"--quiet=yes"}, "unknown option: --quiet=yes"},
        {{"scenario.json"}, "unknown option: scenario.json"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.fragment);
        host::HostOptions untouched = defaults;
        EXPECT_FALSE(host::ParseHostOptions(c.args, defaults, untouched, error));
        EXPECT_EQ(error, c.fragment);
        EXPECT_EQ(untouched.scenario, "s.json");
    }
}

}  // namespace
