// A scenario: timed steps played against the plug-in on the UI loop.
//
//   {
//     "name": "default",
//     "description": "...",                                      (optional)
//     "self": 10001,                                             (optional)
//     "clock": "manual",                                         (optional)
//     "steps": [
//       { "kind": "wait", "ms": 200 },
//       { "at": 500, "kind": "expect log", "tag": "Calyx|ConfService", "text": "Initialize" },
//       { "kind": "expect registrations", "point": "{...}", "count": 1, "note": "..." }
//     ]
//   }
//
// "self" is the own account: the host sets it before it loads the plug-in, so that what the
// plug-in sends and the rooms it enters carry it; without it the account stays as it is (0
// in a fresh process). "clock": "manual" runs the host on a manual clock: whenever nothing is
// due, time moves at once to the next task or timer (so a long "wait" takes no real time),
// except while an HTTP request is under way, whose completion is waited for. Steps run in order, each as its own task on the loop. "at" (optional, ms since the scenario
// started) holds a step back until that time; "wait" lets the loop run for its "ms" before the
// next step. "note" is free text for the reader. Every other field belongs to the step's kind
// (see ScenarioSteps.h); an unknown kind or field is an error.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "HostWorld.h"

namespace host {

class CHostCore;
class CLogCapture;
class CTimeline;
class CStepKinds;

// What a step may touch while it runs.
struct StepContext {
    CHostCore& core;
    CLogCapture& logs;
    CTimeline& timeline;
};

struct StepResult {
    bool passed = true;
    std::string message;      // why an expectation failed, or what an action did
    std::uint64_t waitMs = 0; // time the loop runs before the next step

    // A step that did not pass, and why.
    static StepResult Failure(std::string why) {
        StepResult r;
        r.passed = false;
        r.message = std::move(why);
        return r;
    }
};

struct ScenarioStep {
    std::string kind;
    std::optional<std::uint64_t> atMs;
    std::string note;
    std::string description;   // one line for the timeline
    bool expectation = false;  // counted in the result
    std::function<StepResult(StepContext&)> run;
};

struct Scenario {
    std::string path;
    std::string name;
    std::string description;
    std::optional<std::uint32_t> selfUin;  // the own account, when the scenario names one
    bool manualClock = false;              // "clock": "manual"
    std::uint64_t wallStartSeconds = 0;    // "wallStart": the manual clock's wall time at start (0: its own)
    std::vector<ScenarioStep> steps;
    // The accounts, groups and discussions the steps name, and those the scenario adds.
    std::vector<WorldUse> worldUses;
    HostWorld declared;
};

// False with a message naming the file and the field ("default.json: steps[3].ms: ...").
bool ReadScenario(const std::string& path, const CStepKinds& kinds, Scenario& out, std::string& error);
bool ParseScenario(const Json::Value& root, const std::string& path, const CStepKinds& kinds, Scenario& out,
                   std::string& error);

}  // namespace host
