#include "DesktopSteps.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Timeline.h"
#include "hearth/StrConv.h"
#include "win/CursorSim.h"
#include "win/DisplaySim.h"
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

struct MouseAction {
    const char* name;
    DWORD dwMsg;
    bool bButtonDown;  // the main button's state after the action
};
constexpr MouseAction kActions[] = {
    {"down", kMsgLButtonDown, true},
    {"move", kMsgMouseMove, true},
    {"up", kMsgLButtonUp, false},
    {"double", kMsgLButtonDblClk, false},
};

// The last opened shown window whose screen rectangle holds the point.
CJMComPtr<IZKWin> WindowAt(LONG x, LONG y) {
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
    fields.String("action", action, true);
    fields.Int("x", x, INT32_MIN, INT32_MAX, true);
    fields.Int("y", y, INT32_MIN, INT32_MAX, true);
    if (!fields.Ok()) return false;
    const MouseAction* pAction = nullptr;
    for (const MouseAction& a : kActions)
        if (action == a.name) pAction = &a;
    if (pAction == nullptr) return fields.Fail("action", "is none of down, move, up, double");
    const POINT pt{static_cast<LONG>(x), static_cast<LONG>(y)};
    step.description = "mouse " + action + " at (" + std::to_string(pt.x) + ", " + std::to_string(pt.y) + ")";
    step.run = [pAction, pt, action](StepContext& ctx) {
        StepResult r;
        win::sim::SetCursorPosition(pt.x, pt.y);
        CJMComPtr<IZKWin> spWin = WindowAt(pt.x, pt.y);
        if (!spWin) {
            win::sim::SetMainMouseButtonDown(pAction->bButtonDown);
            r.message = "over no window";
        } else {
            RECT rc{};
            spWin->GetRect(&rc);
            if (pAction->dwMsg == kMsgMouseMove) zk::sim::SendMessage(spWin, kMsgSetCursor, 0);
            win::sim::SetMainMouseButtonDown(pAction->bButtonDown);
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

}  // namespace

void AddDesktopSteps(CStepKinds& kinds) { kinds.Add("mouse", ParseMouse); }

}  // namespace host
