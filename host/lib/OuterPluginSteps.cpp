/*
 * Turns two kinds of scenario step into work on the simulated plug-in updater: one sets how a
 * plug-in id is answered, the other compares the recorded checks with a list. A parser reads and
 * refuses fields up front and leaves a closure in the step, which touches the simulation only when
 * the step runs. The closures share no state here except the simulation's own.
 */
#include "OuterPluginSteps.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Timeline.h"
#include "calyx/OuterPluginUpdateSim.h"

namespace host {

namespace {

bool ParseOuterPlugin(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t id = 0, delayMs = 0;
    std::int64_t answer = -2;
    bool noAnswer = false;
    fields.UInt("id", id, 0xFFFFFFFFull, true);
    fields.Int("answer", answer, INT32_MIN, INT32_MAX, false);
    fields.UInt("delayMs", delayMs, 0xFFFFFFFFull, false);
    fields.Bool("noAnswer", noAnswer, false);
    if (!fields.Ok()) return false;
    // The variables hold their defaults by now (-2 and 0), so only Has can tell a given value from
    // an absent one.
    if (noAnswer && (fields.Has("answer") || fields.Has("delayMs")))
        return fields.Fail("noAnswer", "cannot stand with \"answer\" or \"delayMs\"");
    step.description = "outer plug-in " + std::to_string(id) +
                       (noAnswer ? " never answers" : " answers " + std::to_string(answer) + " after " +
                                                          std::to_string(delayMs) + " ms");
    // Captured by value, since the parser's locals are gone when the step runs.
    step.run = [id, answer, delayMs, noAnswer, text = step.description](StepContext& ctx) {
        calyx::sim::SetOuterPluginAnswer(static_cast<DWORD>(id), static_cast<LONG>(answer), static_cast<DWORD>(delayMs),
                                         !noAnswer);
        ctx.timeline.Add("outer plugin", text);
        return StepResult{};
    };
    return true;
}

bool ParseExpectOuterPluginChecks(CJsonObject& fields, ScenarioStep& step) {
    const Json::Value* pChecks = nullptr;
    fields.Array("checks", pChecks, true);
    if (!fields.Ok()) return false;
    std::vector<std::string> expected;
    for (const Json::Value& check : *pChecks) {
        if (!check.isString()) return fields.Fail("checks", "expected an array of texts");
        expected.push_back(check.asString());
    }
    step.expectation = true;
    step.description = "expect " + std::to_string(expected.size()) + " outer plug-in check(s)";
    step.run = [expected](StepContext&) {
        const std::vector<std::string> checks = calyx::sim::OuterPluginChecks();
        StepResult r;
        // Order and number count too: the same checks in another order, or one extra, fail the
        // step.
        r.passed = checks == expected;
        r.message = checks.empty() ? "no check" : "";
        for (const std::string& check : checks) r.message += (r.message.empty() ? "" : "; ") + check;
        return r;
    };
    return true;
}

}  // namespace

void AddOuterPluginSteps(CStepKinds& kinds) {
    kinds.Add("outer plugin", ParseOuterPlugin);
    kinds.Add("expect outer plugin checks", ParseExpectOuterPluginChecks);
}

}  // namespace host
