// The kinds of scenario steps, by name.
//
// A kind reads its own fields from the step's object (every field it does not read is an
// error) and fills in the step's description and action. Built-in kinds:
//   "wait"                  "ms": time the loop runs before the next step
//   "expect log"            "tag" (whole tag) and/or "text" (a part of the text); "minLevel",
//                           "channel" ("av" or "plain"); "atLeast" (default 1) or "never": true;
//                           counts the records logged so far
//   "expect registrations"  "point"; "count" (exact) or "atLeast"
//   "expect component"      "classId"; "exists" (default true): running, or not running
//   "room brief text"       a room record of the plug-in with saved application information
//                           and its brief text (RoomInfoStep.h)
//   "expect mutex key", "stop with sessions"
//                           the conference service's mutual-exclusion keys, and its stop
//                           with open sessions (ConfServiceSteps.h)
//   "start session", "expect session", "room member", "end session"
//                           a conference session against the simulated servers
//                           (SessionSteps.h)
//   "host conference event", "host chat window event", "host chat window close",
//   "host presence"         the host events the conference service listens to
//                           (HostEventSteps.h)
//   "open chat", "click", "expect element", "dump elements"
//                           the host's chat windows and the elements in the open windows
//                           (ElementSteps.h)
//   "own account", "link ticket", "conference link", "room app info", "expect web request",
//   "interview request", "expect step reports"
//                           links and interview requests handed to the host and the web
//                           service they meet (LinkSteps.h)
//   "join group verdict", "group joined", "expect command", "expect group card"
//                           joining a group's conference by link (GroupSteps.h)
//   "phone member", "phone look-up answer", "expect phone member", "expect phone tip",
//   "host display change"   phone participants of a discussion conference and the display
//                           (PhoneMemberSteps.h)
//   "start speed test", "stop speed test"
//                           the automatic speed test of a conference (SpeedTestSteps.h)
//   "login done", "discussion", "booking", "conference system message",
//   "expect schedule command", "expect own status", "expect sent message"
//                           scheduled conferences against the simulated 0x394 server
//                           (ScheduleSteps.h)
//   "group chat start", "chooser answer"
//                           the group chat's conference entry and the window chooser
//                           (GroupEntrySteps.h)
//   "chat history", "rich-media card", "expect chat message", "expect card",
//   "click rich-media card", "own status"
//                           rich-media invitation cards in chats (RichMediaSteps.h)
//   "sidebar marquee", "group members added"
//                           the group chat sidebar's conference marquee and new members of a
//                           group (SidebarSteps.h)
//   "snapshot"              pictures of the open windows (SnapshotSteps.h)
//   "outer plugin", "expect outer plugin checks"
//                           the host's outer plug-in check (OuterPluginSteps.h)
// Later kinds are added with Add() before a scenario is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "JsonObject.h"
#include "Scenario.h"
#include "win/WinTypes.h"

namespace host {

// Reads the step's own fields from `fields` and sets `step`'s description, expectation flag
// and action; false after recording an error in `fields`.
using StepParser = std::function<bool(CJsonObject& fields, ScenarioStep& step)>;

class CStepKinds {
public:
    // The built-in kinds.
    CStepKinds();

    // Replaces a kind of the same name.
    void Add(const std::string& kind, StepParser parser);
    const StepParser* Find(const std::string& kind) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, StepParser> m_kinds;
};

// The result of a step that could not do its work.
StepResult FailedStep(std::string message);

// [left, top, right, bottom] of screen coordinates, not empty; false with the error (naming
// `path`) otherwise.
bool ReadRect(const Json::Value& value, const std::string& path, RECT& rc, std::string& error);

// How many things an expectation wants: "count" (exact) or "atLeast" (default 1).
struct CountWanted {
    bool exact = false;
    std::uint64_t number = 1;
    bool Met(std::size_t n) const { return exact ? n == number : n >= number; }
    // "3" or "at least 1".
    std::string Text() const;
};
// Reads "count" and "atLeast" (at most one of them); false after recording an error.
bool ReadCountWanted(CJsonObject& fields, CountWanted& out);

}  // namespace host
