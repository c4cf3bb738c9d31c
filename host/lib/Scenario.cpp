/*
 * Turns a scenario's JSON into a Scenario that can be played, or into an error message. The
 * top-level fields are checked first, then the steps in order: the common fields of a step here,
 * the rest by the parser registered for its kind. The result is built in a local and moved to the
 * caller's object at the very end, so a failed parse leaves that object as it was.
 */
#include "Scenario.h"

#include "JsonObject.h"
#include "ScenarioSteps.h"

namespace host {

namespace {

constexpr std::size_t kMaxSteps = 10000;
constexpr std::uint64_t kMaxAtMs = 24ull * 60 * 60 * 1000;
// The largest 32-bit value, so the cast of "self" to std::uint32_t loses nothing.
constexpr std::uint64_t kMaxUin = 0xFFFFFFFFull;

}  // namespace

bool ReadScenario(const std::string& path, const CStepKinds& kinds, Scenario& out, std::string& error) {
    Json::Value root;
    if (!ReadJsonFile(path, root, error)) return false;
    return ParseScenario(root, path, kinds, out, error);
}

bool ParseScenario(const Json::Value& root, const std::string& path, const CStepKinds& kinds, Scenario& out,
                   std::string& error) {
    // The step loop takes an empty error to mean that a kind's parser gave no reason, so no text
    // of an earlier call may remain.
    error.clear();
    Scenario scenario;
    scenario.path = path;
    CJsonObject top(root, path, error);
    const Json::Value* steps = nullptr;
    top.String("name", scenario.name, true);
    top.String("description", scenario.description, false);
    std::uint64_t self = 0;
    top.UInt("self", self, kMaxUin, false);
    std::string clock = "real";
    top.String("clock", clock, false);
    std::uint64_t wallStart = 0;
    top.UInt("wallStart", wallStart, 0xFFFFFFFFFFull, false);
    top.Array("steps", steps, true);
    if (!top.Finish()) return false;
    // A missing "self" and a 0 both leave the variable 0; only Has tells them apart.
    if (top.Has("self")) {
        if (self == 0) return top.Fail("self", "must not be 0 (leave it out for no own account)");
        scenario.selfUin = static_cast<std::uint32_t>(self);
    }
    if (clock != "real" && clock != "manual") return top.Fail("clock", "expected \"real\" or \"manual\"");
    scenario.manualClock = clock == "manual";
    if (top.Has("wallStart")) {
        if (!scenario.manualClock) return top.Fail("wallStart", "needs \"clock\": \"manual\"");
        scenario.wallStartSeconds = wallStart;
    }
    if (steps->size() > kMaxSteps) return top.Fail("steps", "more than " + std::to_string(kMaxSteps) + " steps");
    if (steps->empty()) return top.Fail("steps", "empty: a scenario plays at least one step");
    // The latest "at" so far; steps without one do not change it. After 500, none and 300 the last
    // is refused, while a second 500 passes.
    std::uint64_t lastAt = 0;

    for (Json::ArrayIndex i = 0; i < steps->size(); ++i) {
        CJsonObject fields((*steps)[i], path + ": steps[" + std::to_string(i) + "]", error);
        ScenarioStep step;
        std::uint64_t at = 0;
        fields.String("kind", step.kind, true);
        fields.UInt("at", at, kMaxAtMs, false);
        fields.String("note", step.note, false);
        if (!fields.Ok()) return false;
        if (fields.Has("at")) {
            // Steps run in order: an earlier time would only hold the step back to when it runs.
            if (at < lastAt)
                return fields.Fail("at", std::to_string(at) + " is before the " + std::to_string(lastAt) +
                                             " of an earlier step");
            lastAt = at;
            step.atMs = at;
        }
        const StepParser* parser = kinds.Find(step.kind);
        if (parser == nullptr) {
            std::string known;
            for (const std::string& name : kinds.Names()) known += (known.empty() ? "\"" : ", \"") + name + "\"";
            return fields.Fail("kind", "unknown step kind \"" + step.kind + "\" (known: " + known + ")");
        }
        if (!(*parser)(fields, step)) {
            if (error.empty()) fields.Fail("", "not a valid \"" + step.kind + "\" step");
            return false;
        }
        // Comes after the kind's parser, since only then are the kind's own fields known and a
        // stray one can be told.
        if (!fields.Finish()) return false;
        // Calling an empty std::function throws, so a step without an action is refused here and
        // not found out while the scenario plays.
        if (!step.run) return fields.Fail("", "the kind \"" + step.kind + "\" gave the step no action");
        if (step.description.empty()) step.description = step.kind;
        scenario.steps.push_back(std::move(step));
    }
    CollectWorldUses(root, scenario.worldUses, scenario.declared);
    out = std::move(scenario);
    return true;
}

}  // namespace host
