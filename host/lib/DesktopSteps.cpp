/*
 * Parses the mouse, window, processor-level and drag-mode steps and runs them against the
 * simulated desktop. Each parser checks its fields first and then stores a closure in step.run, so
 * a bad value fails at parsing and not while the step runs. Mouse steps set the simulated cursor
 * and button and send messages to the framework window that WindowAt finds. Window steps share one
 * process-wide map from scenario names to handles, so an "add" must run before a "move",
 * "minimise" or "close" of the same name.
 */
#include "DesktopSteps.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Timeline.h"
#include "calyx/VideoSim.h"
#include "hearth/StrConv.h"
#include "win/CursorSim.h"
#include "win/DisplaySim.h"
#include "win/GdiSim.h"
#include "win/Window.h"
#include "win/sim.h"
#include "zk/ZKLayout.h"
#include "zk/ChatRichEditSim.h"
#include "zk/sim.h"

namespace host {

namespace {

// The framework's mouse messages.
constexpr DWORD kMsgMouseMove = 101;
constexpr DWORD kMsgLButtonDown = 105;
constexpr DWORD kMsgLButtonUp = 106;
constexpr DWORD kMsgSetCursor = 111;
constexpr DWORD kMsgLButtonDblClk = 113;
constexpr DWORD kMsgRButton = 110;

struct MouseAction {
    const char* name;
    DWORD dwMsg;
    bool bButtonDown;  // the main button's state after the action
};
// The closures keep pointers into this table, so it must live as long as the program.
constexpr MouseAction kActions[] = {
    {"down", kMsgLButtonDown, true},
    {"move", kMsgMouseMove, true},
    {"up", kMsgLButtonUp, false},
    {"double", kMsgLButtonDblClk, false},
    {"right", kMsgRButton, false},
};

// The last opened shown window whose screen rectangle holds the point.
CJMComPtr<IZKWin> WindowAt(LONG x, LONG y) {
    // Later matches overwrite earlier ones, so where windows overlap the last in OpenWindows wins.
    // Right and bottom edges are outside: a window from 0 to 100 holds x = 99 but not x = 100.
    CJMComPtr<IZKWin> spFound;
    for (const CJMComPtr<IZKWin>& spWin : zk::sim::OpenWindows()) {
        RECT rc{};
        spWin->GetRect(&rc);
        if (zk::sim::StateOf(spWin).visible && rc.left <= x && x < rc.right && rc.top <= y && y < rc.bottom)
            spFound = spWin;
    }
    return spFound;
}

bool ParseMouse(CJsonObject& fields, ScenarioStep& step) {
    std::string action;
    std::int64_t x = 0, y = 0;
    // The INT32 limits let negative points through and keep the casts to LONG lossless.
    fields.String("action", action, true);
    fields.Int("x", x, INT32_MIN, INT32_MAX, true);
    fields.Int("y", y, INT32_MIN, INT32_MAX, true);
    if (!fields.Ok()) return false;
    const MouseAction* pAction = nullptr;
    for (const MouseAction& a : kActions)
        if (action == a.name) pAction = &a;
    if (pAction == nullptr) return fields.Fail("action", "is none of down, move, up, double, right");
    const POINT pt{static_cast<LONG>(x), static_cast<LONG>(y)};
    step.description = "mouse " + action + " at (" + std::to_string(pt.x) + ", " + std::to_string(pt.y) + ")";
    step.run = [pAction, pt, action](StepContext& ctx) {
        StepResult r;
        win::sim::SetCursorPosition(pt.x, pt.y);
        CJMComPtr<IZKWin> spWin = WindowAt(pt.x, pt.y);
        if (!spWin) {
            // The button state changes even with no window under the pointer, so a release outside
            // the windows still ends the press.
            win::sim::SetMainMouseButtonDown(pAction->bButtonDown);
            r.message = "over no window";
        } else {
            RECT rc{};
            spWin->GetRect(&rc);
            // Sent before the button state changes and before the move itself, so the window is
            // asked for its cursor first.
            if (pAction->dwMsg == kMsgMouseMove) zk::sim::SendMessage(spWin, kMsgSetCursor, 0);
            win::sim::SetMainMouseButtonDown(pAction->bButtonDown);
            // The message carries a point relative to the window: a click at (150, 80) on a window
            // whose corner is (100, 50) arrives as (50, 30).
            const bool bHandled = zk::sim::SendPointMessage(spWin, pAction->dwMsg, pt.x - rc.left, pt.y - rc.top);
            r.message = "on \"" + hearth::WideToUtf8(zk::sim::StateOf(spWin).name) + "\": " +
                        (bHandled ? "handled" : "passed on");
        }
        ctx.timeline.Add("user", "mouse " + action + " at (" + std::to_string(pt.x) + ", " + std::to_string(pt.y) +
                                     ") " + r.message);
        return r;
    };
    return true;
}

// The windows of other applications the scenario added, by its names for them.
std::map<std::string, HWND>& ForeignWindows() {
    static std::map<std::string, HWND> windows;
    return windows;
}

bool ParseWindow(CJsonObject& fields, ScenarioStep& step) {
    std::string action, name, cls = "ForeignWindow", title, exe = "other.exe", colour;
    const Json::Value* pRect = nullptr;
    fields.String("action", action, true);
    fields.String("name", name, true);
    fields.String("class", cls, false);
    fields.String("title", title, false);
    fields.String("exe", exe, false);
    fields.String("colour", colour, false);
    // Only "add" and "move" need a rectangle; for the others rc is not used.
    fields.Array("rect", pRect, action == "add" || action == "move");
    if (!fields.Ok()) return false;
    if (action != "add" && action != "move" && action != "minimise" && action != "close")
        return fields.Fail("action", "is none of add, move, minimise, close");
    RECT rc{};
    std::string error;
    if (pRect != nullptr && !ReadRect(*pRect, "rect", rc, error)) return fields.Fail("rect", error);
    std::optional<DWORD> argb;
    if (!colour.empty()) {
        unsigned rgb = 0;
        if (!zk::ParseFillColour(hearth::Utf8ToWide(colour), rgb)) return fields.Fail("colour", "is no \"#RRGGBB\"");
        // The parsed colour has no alpha, and the top byte FF makes it opaque. Without "colour"
        // argb stays empty and nothing is painted.
        argb = 0xFF000000u | rgb;
    }
    step.description = "window \"" + name + "\": " + action;
    step.run = [=](StepContext& ctx) {
        StepResult r;
        auto& windows = ForeignWindows();
        auto it = windows.find(name);
        if (action == "add") {
            const DWORD dwProcessId = win::sim::StartProcess(hearth::Utf8ToWide(exe));
            const HWND hWnd = win::sim::AddForeignWindow(hearth::Utf8ToWide(cls), dwProcessId);
            SetWindowPos(hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER);
            if (!title.empty()) win::sim::SetWindowTitle(hWnd, hearth::Utf8ToWide(title));
            if (argb) ShowWindowColour(hWnd, rc, *argb);
            // Adding a name again points it at the new window; the earlier one is not closed.
            windows[name] = hWnd;
            r.message = "added at " + win::sim::RectText(rc);
        } else if (it == windows.end() || !IsWindow(it->second)) {
            // Also reached when the window was destroyed outside these steps, since a stored
            // handle alone does not prove that it still exists.
            return FailedStep("no window \"" + name + "\"");
        } else if (action == "move") {
            MoveWindow(it->second, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
            // The colour given to "add" is not remembered: a move paints only if it names a colour
            // itself.
            if (argb) ShowWindowColour(it->second, rc, *argb);
            r.message = "moved to " + win::sim::RectText(rc);
        } else if (action == "minimise") {
            WINDOWPLACEMENT placement{};
            // The present rectangle is noted as the restored place before minimising changes it.
            GetWindowRect(it->second, &placement.rcNormalPosition);
            SetWindowPlacement(it->second, &placement);
            ShowWindow(it->second, SW_MINIMIZE);
            r.message = "minimised";
        } else {
            DestroyWindow(it->second);
            windows.erase(it);
            r.message = "closed";
        }
        ctx.timeline.Add("desktop", "window \"" + name + "\" " + r.message);
        return r;
    };
    return true;
}

bool ParseProcessorLevel(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t level = 0;
    fields.UInt("level", level, 255, true);
    if (!fields.Ok()) return false;
    step.description = "the machine rates at processor level " + std::to_string(level);
    step.run = [level](StepContext& ctx) {
        calyx::sim::SetCPULevel(static_cast<int>(level));
        ctx.timeline.Add("machine", "processor level " + std::to_string(level));
        return StepResult{};
    };
    return true;
}

bool ParseExpectWindowDragging(CJsonObject& fields, ScenarioStep& step) {
    bool full = true;
    fields.Bool("full", full, true);
    if (!fields.Ok()) return false;
    step.expectation = true;
    step.description = std::string("expect windows dragged ") + (full ? "with their content" : "as outlines");
    step.run = [full](StepContext&) {
        // Read when the step runs, so it sees a setting changed by earlier steps.
        const bool now = win::sim::DragFullWindows();
        StepResult r;
        r.passed = now == full;
        r.message = now ? "windows are dragged with their content" : "windows are dragged as outlines";
        return r;
    };
    return true;
}

}  // namespace

void ShowWindowColour(HWND hWnd, const RECT& rc, DWORD dwArgb) {
    const LONG cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    // One value for each pixel of the rectangle: 200 by 100 gives 20000. The cast forms the
    // product in size_t; rc must not have right below left or bottom below top, as a negative side
    // would become a huge count.
    win::sim::SetWindowPicture(hWnd, cx, cy, std::vector<DWORD>(static_cast<std::size_t>(cx) * cy, dwArgb));
    win::sim::FillDesktop(rc, dwArgb);
}

void AddDesktopSteps(CStepKinds& kinds) {
    kinds.Add("mouse", ParseMouse);
    kinds.Add("window", ParseWindow);
    kinds.Add("processor level", ParseProcessorLevel);
    kinds.Add("expect window dragging", ParseExpectWindowDragging);
}

}  // namespace host
