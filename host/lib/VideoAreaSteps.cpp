/*
 * Turns the JSON fields of two scenario steps into actions, and puts members' videos into or out
 * of a panel's video layout. Parsing comes first: it checks the fields, writes the description and
 * stores a closure in step.run. That closure holds copies of the parsed values and looks up
 * sessions, panels and elements when it runs, so it sees the windows as they are then. The layout
 * is the record of which videos exist: adding and removing both search it, and nothing is
 * remembered here between steps.
 */
#include "VideoAreaSteps.h"

#include <cstdint>
#include <string>
#include <vector>

#include "ConfWindowCtrl.h"
#include "HostCore.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "JsonObject.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "zk/sim.h"

namespace host {

namespace {

// These limits keep the later casts to DWORD exact: 0xFFFFFFFF is the largest value a DWORD holds.
constexpr std::uint64_t kMaxUin = 0xFFFFFFFFu;
constexpr std::uint64_t kMaxMessage = 0xFFFF;
constexpr std::uint64_t kMaxEvent = 0xFFFFFFFFu;
// The session type a "layout view" step gets when it names none; it becomes chat type 1.
constexpr std::uint64_t kGroupSession = 3;

// May return null. AddLayoutVideo tests for that itself, while RemoveLayoutVideo leaves it to
// HeldVideo.
CJMComPtr<ICFVideoLayoutCtrl> LayoutOfPanel(IUnknown* pPanel) {
    CJMComPtr<IJMCFMainWinCtrl> spPanel = com::QueryTo<IJMCFMainWinCtrl>(pPanel);
    return GetPanelPart<ICFVideoLayoutCtrl>(spPanel, kPanelPartVideoLayout);
}

// Shared by the control's name and the step's message so that the two agree: 20002 gives
// "Video_20002".
std::wstring ViewName(DWORD dwUin) { return L"Video_" + std::to_wstring(dwUin); }

// The chat-window type of a session kind: discussion 3, buddy 0, group 1.
DWORD ChatTypeOfSession(DWORD dwSessionType) {
    switch (dwSessionType) {
        case 1: return 3;
        case 2: return 0;
        case 3: return 1;
        // Session type 0 passes the parser's range check (0 to 3) and ends here, as 0xFFFFFFFF,
        // the same value CLayoutVideo starts with.
        default: return static_cast<DWORD>(-1);
    }
}

// Finds the view that matches both member and type, since one member may have views of different
// types. A null layout, a failed listing and no match all give null, so callers need one test.
CJMComPtr<ICFVideoCtrl> HeldVideo(ICFVideoLayoutCtrl* pLayout, DWORD dwUin, DWORD dwType) {
    std::vector<CJMComPtr<ICFVideoCtrl>> views;
    if (pLayout == nullptr || FAILED(pLayout->GetVideoCtrlList(&views))) return nullptr;
    for (const CJMComPtr<ICFVideoCtrl>& spView : views) {
        // Set to zero anew for each view, so a getter that fails cannot leave the numbers of the
        // view before it.
        DWORD dwHeldUin = 0, dwHeldType = 0;
        spView->GetUin(&dwHeldUin);
        spView->GetVideoType(&dwHeldType);
        if (dwHeldUin == dwUin && dwHeldType == dwType) return spView;
    }
    return nullptr;
}

// The session's main control, or null.
CJMComPtr<IUnknown> SessionPanel(CHostCore& core, DWORD dwUin, LONG nType) {
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IUnknown> spControl;
    // The order matters: each call uses the pointer the one before it delivered, and the first
    // failure or null ends the chain.
    if (FAILED(core.GetService(com::IidOf<IConfService>(), spService.ppv())) || !spService ||
        FAILED(spService->GetSession(dwUin, nType, &spSession)) || !spSession ||
        FAILED(spSession->GetControl(&spControl)))
        return nullptr;
    return spControl;
}

// A watched member video (type 2) added to or removed from the layout of a session. Shared
// content comes from the plug-in's sub-video render, as a member's share state changes.
bool ParseLayoutView(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, type = 0, session = 0, sessionType = kGroupSession;
    bool remove = false;
    fields.UInt("uin", uin, kMaxUin, true);
    fields.UInt("type", type, 3, true);
    fields.UInt("session", session, kMaxUin, true);
    fields.UInt("sessionType", sessionType, 3, false);
    fields.Bool("remove", remove, false);
    if (!fields.Ok()) return false;
    // The range check lets 0 to 3 through, so that a type such as 3 gets this explanation instead
    // of a plain range error.
    if (type != kViewTypeMainVideo)
        return fields.Fail("type", "2 (a video); shared content comes with the member's share (\"room member changes\")");
    const std::string who = std::to_string(uin);
    step.description = "the layout of " + std::to_string(session) + (remove ? " loses the " : " gets the ") +
                       "video of " + who;
    // Captures by value because the parser's locals are gone when the step runs. The session is
    // looked up here, so an earlier step may still create it.
    step.run = [=](StepContext& ctx) {
        const DWORD dwUin = static_cast<DWORD>(uin);
        CJMComPtr<IUnknown> spPanel = SessionPanel(ctx.core, static_cast<DWORD>(session), static_cast<LONG>(sessionType));
        if (!spPanel) return StepResult::Failure("session " + std::to_string(session) + " has no main control");
        CLayoutVideo video;
        video.dwChatUin = static_cast<DWORD>(session);
        video.dwChatType = ChatTypeOfSession(static_cast<DWORD>(sessionType));
        // Adding the same member twice fails the second time, because the layout then holds that
        // video already.
        const bool done = remove ? RemoveLayoutVideo(spPanel, dwUin, kViewTypeMainVideo)
                                 : AddLayoutVideo(ctx.core, spPanel, dwUin, kViewTypeMainVideo, video);
        if (!done)
            return StepResult::Failure(remove ? "the layout has no video of " + who
                                              : "the layout took no video of " + who);
        StepResult r;
        r.message = hearth::WideToUtf8(ViewName(dwUin)) + (remove ? " removed" : " added");
        return r;
    };
    return true;
}

// Accepts a message, with or without a point, or an event, with or without a bag. The checks ask
// whether a field is present, not what it holds, so message 0 counts as given.
bool ParseElementInput(CJsonObject& fields, ScenarioStep& step) {
    std::string name, within;
    std::uint64_t message = 0, event = 0;
    std::int64_t x = 0, y = 0;
    std::vector<std::pair<std::string, std::string>> bag;
    fields.String("name", name, true);
    fields.String("within", within, false);
    fields.UInt("message", message, kMaxMessage, false);
    fields.Int("x", x, INT32_MIN, INT32_MAX, false);
    fields.Int("y", y, INT32_MIN, INT32_MAX, false);
    fields.UInt("event", event, kMaxEvent, false);
    fields.TextMap("bag", bag, false);
    if (!fields.Ok()) return false;
    const bool bMessage = fields.Has("message");
    // Equal answers mean both fields or neither were given, and both cases are refused.
    if (bMessage == fields.Has("event")) return fields.Fail("", "give either \"message\" or \"event\"");
    if (bMessage && fields.Has("bag")) return fields.Fail("bag", "a message carries no bag");
    const bool bBag = fields.Has("bag");
    if (fields.Has("x") != fields.Has("y")) return fields.Fail("", "\"x\" and \"y\" go together");
    // Testing "x" is enough, as the check before has made sure that "y" comes with it.
    if (fields.Has("x") && !bMessage) return fields.Fail("x", "a point goes with a message");
    // A mouse message at a point of the element ("x", "y" in its own coordinates).
    const bool bPoint = fields.Has("x");
    const POINT pt{static_cast<LONG>(x), static_cast<LONG>(y)};
    // Must be set before the closure below is made: [=] copies the step itself, and the timeline
    // entry reads the description from that copy.
    step.description = (bMessage ? "message " + std::to_string(message) : "event " + std::to_string(event)) +
                       (bPoint ? " at (" + std::to_string(pt.x) + ", " + std::to_string(pt.y) + ")" : "") +
                       " to \"" + name + "\"" + (within.empty() ? "" : " within \"" + within + "\"");
    step.run = [=](StepContext& ctx) {
        // "within": the element under the first element of that name.
        CJMComPtr<IZKElement> spElement =
            within.empty() ? zk::sim::FindInOpenWindows(hearth::Utf8ToWide(name))
                           : zk::sim::FindElement(zk::sim::FindInOpenWindows(hearth::Utf8ToWide(within)),
                                                  hearth::Utf8ToWide(name));
        if (!spElement) return StepResult::Failure("no element \"" + name + "\" in the open windows");
        StepResult r;
        if (bMessage) {
            bool handled = false;
            if (bPoint)
                zk::sim::SendPointMessage(spElement, static_cast<DWORD>(message), pt, &handled);
            else
                zk::sim::SendMessage(spElement, static_cast<DWORD>(message), 0, &handled);
            r.message = handled ? "consumed" : "passed on";
        } else {
            // The bag is built anew at each run. An empty "bag" still passes a bag object, while
            // leaving the field out passes null.
            zk::sim::FireEvent(spElement, static_cast<DWORD>(event), bBag ? BagOf(bag) : CJMComPtr<IJMData>());
            r.message = "raised";
        }
        ctx.timeline.Add("user", step.description + ": " + r.message);
        return r;
    };
    return true;
}

}  // namespace

// Picks the type from the text alone: "true" becomes a BOOL, "42" a DWORD, "-5" and the empty text
// strings.
CJMComPtr<IJMData> BagOf(const std::vector<std::pair<std::string, std::string>>& fields) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return spBag;
    for (const auto& [key, value] : fields) {
        // Nine digits reach at most 999999999, so std::stoul cannot overflow and the cast keeps
        // the value. Ten digits, as in "4294967295", stay a string. Leading zeros are lost: "007"
        // becomes 7.
        const bool digits = !value.empty() && value.size() <= 9 &&
                            value.find_first_not_of("0123456789") == std::string::npos;
        if (value == "true" || value == "false")
            spBag->SetBool(key.c_str(), value == "true" ? TRUE : FALSE);
        else if (digits)
            spBag->SetDWord(key.c_str(), static_cast<DWORD>(std::stoul(value)));
        else
            spBag->SetString(key.c_str(), hearth::Utf8ToWide(value).c_str());
    }
    return spBag;
}

// Creates the control, fills it in and hands it to the layout last, so the layout receives one
// that already has its member number, by which HeldVideo finds it later.
bool AddLayoutVideo(CHostCore& core, IUnknown* pPanel, DWORD dwUin, DWORD dwType, const CLayoutVideo& video) {
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = LayoutOfPanel(pPanel);
    if (dwType != kViewTypeMainVideo || !spLayout || HeldVideo(spLayout, dwUin, dwType)) return false;
    CJMComPtr<ICFWatchMainVideoCtrl> spCtrl;
    if (FAILED(core.CreateObject(CLSID_CFWatchMainVideoCtrl, com::IidOf<ICFWatchMainVideoCtrl>(), spCtrl.ppv())) ||
        !spCtrl || FAILED(spCtrl->Create(nullptr, nullptr)))
        return false;
    spCtrl->SetChatInfo(video.dwChatUin, video.dwChatType);
    spCtrl->SetName(ViewName(dwUin).c_str());
    spCtrl->SetUin(dwUin);
    spCtrl->SetVideoState(2);
    if (FAILED(spLayout->AddVideoCtrl(spCtrl))) {
        // The layout did not take the control, so it is destroyed here; nothing else would do it.
        spCtrl->Destroy();
        return false;
    }
    return true;
}

bool RemoveLayoutVideo(IUnknown* pPanel, DWORD dwUin, DWORD dwType) {
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = LayoutOfPanel(pPanel);
    CJMComPtr<ICFVideoCtrl> spView = HeldVideo(spLayout, dwUin, dwType);
    // A view can be found only in a layout that is not null, so spLayout is valid once spView is.
    if (!spView || FAILED(spLayout->DelVideoCtrl(spView))) return false;
    spView->SetUin(0);
    spView->Destroy();
    return true;
}

// The texts are the step names a scenario writes, so changing one breaks the scenarios that use
// it.
void AddVideoAreaSteps(CStepKinds& kinds) {
    kinds.Add("layout view", ParseLayoutView);
    kinds.Add("element input", ParseElementInput);
}

}  // namespace host
