/*
 * Scenario steps that act on toolbars and windows as a user or the machine would: commands, menu
 * choices, keys, scrolling and a change of monitors. Each parser reads and checks its fields
 * before it fills in the step. The closure it stores holds plain values such as names and numbers,
 * not elements; windows, elements and listeners are looked up when the step runs, so something
 * that is not there fails the step and not the parse.
 */
#include "ToolbarSteps.h"

#include <string>
#include <vector>

#include "HostCore.h"
#include "ICFToolbarEventExt.h"
#include "JsonObject.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "win/DisplaySim.h"
#include "win/Hook.h"
#include "zk/sim.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxMessage = 0xFFFF;
// Used when a "key" step with a window gives no "message".
constexpr std::uint64_t kKeyUpMessage = 0xCC;
constexpr std::size_t kMaxMonitors = 8;
constexpr std::int64_t kMaxScrollSteps = 1000;
constexpr std::int64_t kMaxScrollPos = 1000000;
// Task bars take this much of a monitor's bottom.
constexpr LONG kTaskBarHeight = 40;

std::wstring Wide(const std::string& text) { return hearth::Utf8ToWide(text); }

bool ParseToolbarCommand(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t command = 0;
    std::string source;
    // The cap is the largest positive LONG, so the cast in the closure cannot turn the command
    // negative.
    fields.UInt("command", command, 0x7FFFFFFF, true);
    fields.String("source", source, false);
    if (!fields.Ok()) return false;
    step.description = "the toolbar raises command " + std::to_string(command) +
                       (source.empty() ? "" : " from \"" + source + "\"");
    step.run = [command, source](StepContext& ctx) {
        // Stays null when no source is named, so the listeners then get a null bag.
        CJMComPtr<IJMData> spData;
        if (!source.empty()) {
            CJMComPtr<IZKElement> spSource = zk::sim::FindInOpenWindows(Wide(source));
            if (!spSource) return StepResult::Failure("no element \"" + source + "\"");
            spData = Util::Data::NewData();
            spData->SetPtr("pSourceFrame", spSource.p());
        }
        std::size_t nTold = 0;
        for (const RegistrationInfo& reg : ctx.core.Registrations(com::IidOf<ICFToolbarEventExt>())) {
            CJMComPtr<ICFToolbarEventExt> spListener = com::QueryTo<ICFToolbarEventExt>(reg.listener.p());
            // A registration whose object lacks the interface is skipped and not counted: of three
            // registrations with one such object, the message says 2. The count is of calls made,
            // whatever they returned.
            if (!spListener) continue;
            spListener->OnToolbarEventEx(static_cast<LONG>(command), spData);
            ++nTold;
        }
        // A command that nobody receives is a failure, so a scenario cannot pass just because no
        // listener was registered.
        if (nTold == 0) return StepResult::Failure("nobody listens to the toolbar commands");
        StepResult r;
        r.message = std::to_string(nTold) + " listener(s) told";
        return r;
    };
    return true;
}

bool ParseChooseMenuItem(CJsonObject& fields, ScenarioStep& step) {
    std::string name;
    fields.String("name", name, true);
    if (!fields.Ok()) return false;
    step.description = "the user picks \"" + name + "\" in the open menu";
    step.run = [name](StepContext&) {
        // The choice is made when the step runs, so an earlier step must have opened the menu.
        if (!zk::sim::ChoosePopupMenuItem(Wide(name)))
            return StepResult::Failure("no open menu has an enabled \"" + name + "\"");
        return StepResult{};
    };
    return true;
}

// A key pressed and let go in whatever application has the keyboard: the low-level hooks see
// both; "reaches" expects whether the application got the press.
bool ParseKeyAnywhere(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t key = 0;
    bool reaches = true;
    fields.UInt("key", key, 0xFF, true);
    fields.Bool("reaches", reaches, false);
    // `reaches` alone cannot tell an absent field from a given true, so its presence is kept
    // apart. Without the field the step only reports what happened and does not judge it.
    const bool expect = fields.Has("reaches");
    if (!fields.Ok()) return false;
    step.description = "key " + std::to_string(key) + " pressed in another application";
    step.expectation = expect;
    step.run = [=](StepContext& ctx) {
        const bool bGot = win::sim::PressKeyAnywhere(static_cast<DWORD>(key), WM_KEYDOWN);
        // The release is sent even if a hook swallowed the press, so hooks see a complete
        // keystroke; the outcome is judged by the press alone.
        win::sim::PressKeyAnywhere(static_cast<DWORD>(key), WM_KEYUP);
        StepResult r;
        r.message = bGot ? "the application got it" : "a hook swallowed it";
        ctx.timeline.Add("key", "key " + std::to_string(key) + " anywhere: " + r.message);
        // With "reaches": false and a press that gets through, the step fails with "expected a
        // hook to swallow it"; with true and a swallowed press it fails the other way round.
        if (expect && bGot != reaches) {
            r.passed = false;
            r.message += reaches ? "; expected the application to get it" : "; expected a hook to swallow it";
        }
        return r;
    };
    return true;
}

bool ParseKey(CJsonObject& fields, ScenarioStep& step) {
    // The presence of "window" picks the variant: "message" is read only with a window, "reaches"
    // only without one.
    if (!fields.Has("window")) return ParseKeyAnywhere(fields, step);
    std::string window;
    std::uint64_t key = 0, message = kKeyUpMessage;
    fields.String("window", window, true);
    fields.UInt("key", key, 0xFF, true);
    fields.UInt("message", message, kMaxMessage, false);
    if (!fields.Ok()) return false;
    step.description = "key " + std::to_string(key) + " (message " + std::to_string(message) + ") in \"" + window + "\"";
    step.run = [=](StepContext&) {
        CJMComPtr<IZKElement> spWindow = zk::sim::FindInOpenWindows(Wide(window));
        if (!spWindow) return StepResult::Failure("no open window \"" + window + "\"");
        // Whether the window consumed the key is only reported; either outcome leaves the step
        // passed.
        bool bHandled = false;
        zk::sim::SendMessage(spWindow, static_cast<DWORD>(message), static_cast<DWORD>(key), &bHandled);
        StepResult r;
        r.message = bHandled ? "consumed" : "passed on";
        return r;
    };
    return true;
}

// The user scrolls a scroll view of an open window by steps of its scroll step, or drags it to
// a position down.
bool ParseScrollView(CJsonObject& fields, ScenarioStep& step) {
    std::string name;
    std::int64_t steps = 0, to = 0;
    fields.String("name", name, true);
    fields.Int("steps", steps, -kMaxScrollSteps, kMaxScrollSteps, false);
    fields.Int("to", to, 0, kMaxScrollPos, false);
    const bool byPosition = fields.Has("to");
    // Equal flags mean both fields or neither were given, and both cases are refused. Presence
    // counts, not value, so "steps": 0 is a valid step. The Ok test comes first so that an earlier
    // reading error is not replaced by this one.
    if (fields.Ok() && byPosition == fields.Has("steps")) return fields.Fail("steps", "give \"steps\" or \"to\"");
    if (!fields.Ok()) return false;
    step.description = "the user scrolls \"" + name + "\" " +
                       (byPosition ? "to " + std::to_string(to) : "by " + std::to_string(steps) + " step(s)");
    step.run = [=](StepContext&) {
        CJMComPtr<IZKElement> spView = zk::sim::FindInOpenWindows(Wide(name));
        CJMComPtr<IZKScrollView> spScroll = com::QueryTo<IZKScrollView>(spView.p());
        // One test covers a name that was not found and an element that is no scroll view.
        if (!spScroll) return StepResult::Failure("no open scroll view \"" + name + "\"");
        if (byPosition) {
            POINT pos{};
            // The current position is read first so that only y changes and the horizontal
            // position is kept.
            spScroll->GetScrollPos(&pos);
            pos.y = static_cast<LONG>(to);
            spScroll->SetScrollPos(&pos);
        } else {
            zk::sim::ScrollSteps(spView, static_cast<LONG>(steps));
        }
        POINT pos{};
        // Read back from the view instead of echoing the request, so the message shows where it
        // really stands if it did not move the full way.
        spScroll->GetScrollPos(&pos);
        StepResult r;
        r.message = "at " + std::to_string(pos.y);
        return r;
    };
    return true;
}

bool ParseMonitors(CJsonObject& fields, ScenarioStep& step) {
    const Json::Value* list = nullptr;
    fields.Array("monitors", list, true);
    if (!fields.Ok()) return false;
    // An empty list and a list of nine are both refused.
    if (list->empty() || list->size() > kMaxMonitors)
        return fields.Fail("monitors", "give 1 to " + std::to_string(kMaxMonitors) + " rectangles");
    std::vector<win::sim::Monitor> monitors;
    std::string text;
    for (const Json::Value& rect : *list) {
        if (!rect.isArray() || rect.size() != 4) return fields.Fail("monitors", "each is [left, top, right, bottom]");
        LONG v[4];
        for (Json::ArrayIndex i = 0; i < 4; ++i) {
            // Checked before asInt, so a fraction, a string or a number too large for an int ends
            // the parse with a message.
            if (!rect[i].isInt()) return fields.Fail("monitors", "each is [left, top, right, bottom]");
            v[i] = static_cast<LONG>(rect[i].asInt());
        }
        // The height must exceed the task bar, or the work area below would be empty: [0, 0, 800,
        // 40] is refused, while a bottom of 41 leaves one row. Negative coordinates are fine:
        // [-1280, 0, 0, 1024] passes and gets a work area down to 984.
        if (v[2] <= v[0] || v[3] <= v[1] + kTaskBarHeight) return fields.Fail("monitors", "an empty rectangle");
        win::sim::Monitor monitor;
        monitor.rcMonitor = RECT{v[0], v[1], v[2], v[3]};
        monitor.rcWork = RECT{v[0], v[1], v[2], v[3] - kTaskBarHeight};
        monitors.push_back(monitor);
        text += (text.empty() ? "" : " ") + win::sim::RectText(monitor.rcMonitor);
    }
    step.description = "the machine's monitors: " + text;
    step.run = [monitors](StepContext&) {
        const std::size_t nTold = win::sim::ChangeDisplay(monitors);
        StepResult r;
        r.message = std::to_string(nTold) + " window(s) told of the change";
        return r;
    };
    return true;
}

}  // namespace

void AddToolbarSteps(CStepKinds& kinds) {
    kinds.Add("toolbar command", ParseToolbarCommand);
    kinds.Add("choose menu item", ParseChooseMenuItem);
    kinds.Add("key", ParseKey);
    kinds.Add("monitors", ParseMonitors);
    kinds.Add("scroll view", ParseScrollView);
}

}  // namespace host
