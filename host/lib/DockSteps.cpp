/*
 * Turns six kinds of scenario step into actions on chat windows, their sidebar, the chat-session
 * listeners and the conference's main control. Each parser works in two phases: it reads and
 * checks the JSON fields, then leaves a description and a closure in the step. Bad fields make the
 * parser return false, while a window or element that cannot be found becomes a failed step,
 * because the closure looks it up at run time. The closures keep copies of the parsed values,
 * since the parser's locals are gone once it returns. Apart from the wanted result, what a run saw
 * goes into its result message and, for the sidebar and drop steps, the timeline.
 */
#include "DockSteps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Broadcast.h"
#include "HostCore.h"
#include "JsonObject.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "tiller/ChatView.h"
#include "tiller/SessionEventExt.h"
#include "tiller/sim.h"
#include "vovido/MessageBoxSim.h"
#include "zk/ZKDrop.h"
#include "zk/sim.h"

namespace host {

namespace {

// The largest value a DWORD holds, so the later casts of a checked uin lose nothing.
constexpr std::uint64_t kMaxUin = 0xFFFFFFFFu;
// Keeps sums of two coordinates far inside a LONG: the largest right edge is 100000 + 100000 =
// 200000.
constexpr std::int64_t kMaxCoordinate = 100000;
constexpr INT kIdOk = 1;
constexpr INT kIdCancel = 2;

// Names a chat by value and holds no window, so a closure can keep a copy while the window opens
// or closes between steps.
struct Chat {
    DWORD dwUin = 0;
    INT nChatType = 0;
    std::string Text() const { return "chat " + std::to_string(dwUin) + " (chat type " + std::to_string(nChatType) + ")"; }
    // Null means either that the chat is not open or that its window lacks the element; callers
    // cannot tell the two apart.
    CJMComPtr<IZKElement> Find(const std::wstring& name) const {
        CJMComPtr<IZKWin> spWin = tiller::sim::ChatWindow(dwUin, nChatType);
        return spWin ? zk::sim::FindElement(spWin, name) : nullptr;
    }
};

// "uin" and "chatType" of an open chat (both required, or both absent when `required` is
// false: then `chat` stays empty).
bool ReadChat(CJsonObject& fields, std::optional<Chat>& chat, bool required) {
    std::uint64_t uin = 0, chatType = 0;
    fields.UInt("uin", uin, kMaxUin, required);
    fields.UInt("chatType", chatType, 3, required);
    if (!fields.Ok()) return false;
    // Matters for the optional form: a lone "uin" gives true != false and fails here, instead of
    // silently taking chat type 0.
    if (fields.Has("uin") != fields.Has("chatType")) return fields.Fail("", "\"uin\" and \"chatType\" go together");
    // Success with `chat` still empty, so a caller that passes `required` as false must test
    // `chat` before using it.
    if (!fields.Has("uin")) return true;
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    chat = Chat{static_cast<DWORD>(uin), static_cast<INT>(chatType)};
    return true;
}

// Leaves `out` empty when an optional field is absent, which lets a caller tell "not given" from a
// given 0.
bool ReadCoordinate(CJsonObject& fields, const char* name, std::optional<LONG>& out, bool required) {
    std::int64_t v = 0;
    if (!fields.Int(name, v, -kMaxCoordinate, kMaxCoordinate, required)) return false;
    if (fields.Has(name)) out = static_cast<LONG>(v);
    return true;
}

std::string RectText(const RECT& rc) {
    return "[" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " + std::to_string(rc.right) + ", " +
           std::to_string(rc.bottom) + "]";
}

bool ParseChatWindowPlace(CJsonObject& fields, ScenarioStep& step) {
    std::optional<Chat> chat;
    std::optional<LONG> left, top, width, height;
    // The readers' results are ignored here because `fields` remembers a failure. The optionals
    // may be dereferenced after the Ok() check below and not before it, since a missing field
    // leaves them empty.
    ReadChat(fields, chat, true);
    ReadCoordinate(fields, "left", left, true);
    ReadCoordinate(fields, "top", top, true);
    ReadCoordinate(fields, "width", width, true);
    ReadCoordinate(fields, "height", height, true);
    if (!fields.Ok()) return false;
    if (*width <= 0 || *height <= 0) return fields.Fail("width", "the window needs a width and a height");
    // A RECT holds edges, not sizes: left 100 with width 800 gives right 900.
    const RECT rc{*left, *top, *left + *width, *top + *height};
    step.description = "the chat window of " + chat->Text() + " stands at " + RectText(rc);
    step.run = [chat, rc](StepContext&) {
        CJMComPtr<IZKWin> spWin = tiller::sim::ChatWindow(chat->dwUin, chat->nChatType);
        if (!spWin) return FailedStep("the chat is not open");
        spWin->SetRect(&rc);
        return StepResult{};
    };
    return true;
}

bool ParseExpectChatWindow(CJsonObject& fields, ScenarioStep& step) {
    std::optional<Chat> chat;
    std::optional<LONG> left, top, right, bottom, minWidth, minHeight;
    ReadChat(fields, chat, true);
    ReadCoordinate(fields, "left", left, false);
    ReadCoordinate(fields, "top", top, false);
    ReadCoordinate(fields, "right", right, false);
    ReadCoordinate(fields, "bottom", bottom, false);
    ReadCoordinate(fields, "minWidth", minWidth, false);
    ReadCoordinate(fields, "minHeight", minHeight, false);
    if (!fields.Ok()) return false;
    // Without any wanted value the step would pass whatever the window looked like.
    if (!left && !top && !right && !bottom && !minWidth && !minHeight)
        return fields.Fail("", "expects at least one of left, top, right, bottom, minWidth, minHeight");
    step.expectation = true;
    step.description = "expect the chat window of " + chat->Text();
    // The wanted values are copied as optionals, so the absent ones are still known as absent when
    // the step runs.
    step.run = [=](StepContext&) {
        CJMComPtr<IZKWin> spWin = tiller::sim::ChatWindow(chat->dwUin, chat->nChatType);
        if (!spWin) return FailedStep("the chat is not open");
        RECT rc{};
        spWin->GetRect(&rc);
        // "minWidth" and "minHeight" are compared with the chat view's minimum size, not with the
        // window's rectangle read above.
        SIZE szMin{0, 0};
        Util::ChatSession::GetChatViewMinSize(chat->dwUin, chat->nChatType, &szMin);
        std::string wrong;
        // Skips values the scenario did not give and gathers every mismatch instead of stopping at
        // the first. Wanting left 10 and right 500 of a window at 12 and 480 yields "left is 12,
        // right is 480".
        auto check = [&wrong](const char* what, const std::optional<LONG>& want, LONG actual) {
            if (want && *want != actual)
                wrong += std::string(wrong.empty() ? "" : ", ") + what + " is " + std::to_string(actual);
        };
        check("left", left, rc.left);
        check("top", top, rc.top);
        check("right", right, rc.right);
        check("bottom", bottom, rc.bottom);
        check("minWidth", minWidth, szMin.cx);
        check("minHeight", minHeight, szMin.cy);
        StepResult r;
        r.passed = wrong.empty();
        // A pass reports the measured sizes too, so the numbers can be read from the result either
        // way.
        r.message = wrong.empty() ? RectText(rc) + ", minimum view " + std::to_string(szMin.cx) + " x " +
                                        std::to_string(szMin.cy)
                                  : wrong;
        return r;
    };
    return true;
}

// The user picks a tab of the chat window's sidebar; a tab the sidebar lacks is one of the
// host's own pages, added first.
bool ParseSidebarTab(CJsonObject& fields, ScenarioStep& step) {
    std::optional<Chat> chat;
    std::string tab;
    ReadChat(fields, chat, true);
    fields.String("tab", tab, true);
    if (!fields.Ok()) return false;
    if (tab.empty()) return fields.Fail("tab", "must not be empty");
    step.description = "pick the sidebar tab \"" + tab + "\" of " + chat->Text();
    step.run = [chat, tab](StepContext& ctx) {
        CJMComPtr<TabCtrlElement> spTabs = com::QueryTo<TabCtrlElement>(chat->Find(L"YKSidebarTabCtrl").p());
        if (!spTabs) return FailedStep("the chat window has no \"YKSidebarTabCtrl\"");
        const std::wstring name = hearth::Utf8ToWide(tab);
        CJMComPtr<IZKElement> spTab = zk::sim::FindElement(com::QueryTo<IZKElement>(spTabs.p()), name);
        // Must be noted before the next line fills `spTab`, or the timeline could not tell an
        // added page from one the sidebar had.
        const bool added = !spTab;
        // The new tab gets the searched name and the tab control as its parent, then goes through
        // the same SelectTab call as an existing one.
        if (added) spTab = zk::sim::NewTypedElement(L"tabbutton", name.c_str(), com::QueryTo<IZKElement>(spTabs.p()));
        if (!spTab || FAILED(spTabs->SelectTab(spTab))) return FailedStep("the tab could not be selected");
        ctx.timeline.Add("sidebar", chat->Text() + ": tab \"" + tab + "\" picked" + (added ? " (a host page)" : ""));
        return StepResult{};
    };
    return true;
}

// The sidebar's wish for its size (its answer to query 138), then its request to resize,
// as from the chat "fromUin"/"fromChatType" (the sidebar's own chat by default); "flag"
// expects what the size-change sink left in the request's flag.
bool ParseSidebarResize(CJsonObject& fields, ScenarioStep& step) {
    std::optional<Chat> chat;
    std::int64_t suitWidth = 0, suitHeight = 0, sizeX = 0, sizeY = 0;
    bool show = false;
    std::uint64_t fromUin = 0, fromChatType = 0, flag = 0;
    ReadChat(fields, chat, true);
    fields.Int("suitWidth", suitWidth, 0, kMaxCoordinate, true);
    fields.Int("suitHeight", suitHeight, 0, kMaxCoordinate, true);
    fields.Int("sizeX", sizeX, 0, kMaxCoordinate, true);
    fields.Int("sizeY", sizeY, 0, kMaxCoordinate, true);
    fields.Bool("show", show, false);
    fields.UInt("fromUin", fromUin, kMaxUin, false);
    fields.UInt("fromChatType", fromChatType, 3, false);
    fields.UInt("flag", flag, 1, false);
    if (!fields.Ok()) return false;
    if (fields.Has("fromUin") != fields.Has("fromChatType"))
        return fields.Fail("", "\"fromUin\" and \"fromChatType\" go together");
    // Three states are needed because an absent "show" differs from false: absent gives -1 (no
    // "bShow" at all), false gives 0 and true gives 1.
    const INT nShow = fields.Has("show") ? (show ? 1 : 0) : -1;
    // The sender changes just the uin and chat type passed with the request; the sidebar that asks
    // is still the one in `chat`.
    const Chat from = fields.Has("fromUin") ? Chat{static_cast<DWORD>(fromUin), static_cast<INT>(fromChatType)} : *chat;
    const std::optional<BOOL> expectFlag = fields.Has("flag") ? std::optional<BOOL>(flag != 0) : std::nullopt;
    // Without "flag" the step is a plain action, and its result passes whatever the sink leaves.
    step.expectation = expectFlag.has_value();
    step.description = "the sidebar of " + chat->Text() + " asks for " + std::to_string(suitWidth) + " x " +
                       std::to_string(suitHeight) + " (now " + std::to_string(sizeX) + " x " + std::to_string(sizeY) +
                       (nShow < 0 ? ", no \"bShow\"" : nShow ? ", shown" : ", not shown") + ")" +
                       (fields.Has("fromUin") ? " as from " + from.Text() : "");
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IZKElement> spSidebar = chat->Find(L"YKSidebar");
        if (!spSidebar) return FailedStep("the chat window has no \"YKSidebar\"");
        // The wish has to be in place before the request, so that a sink asking for it during the
        // request gets these numbers.
        zk::sim::SetSidebarSizeWish(spSidebar, static_cast<INT>(suitWidth), static_cast<INT>(suitHeight),
                                    static_cast<INT>(sizeX), static_cast<INT>(sizeY), nShow);
        // Starts as TRUE, so a sink that leaves the flag alone is reported as 1, and 0 shows that
        // it was cleared.
        BOOL bFlag = TRUE;
        if (!zk::sim::RequestSidebarSize(spSidebar, from.dwUin, from.nChatType, &bFlag))
            return FailedStep("the sidebar has no size-change sink");
        StepResult r;
        // Both sides are reduced to true or false first, because a BOOL may hold any nonzero
        // value: a flag of 2 matches a wanted 1.
        r.passed = !expectFlag || (bFlag != FALSE) == (*expectFlag != FALSE);
        r.message = "the sink left the flag " + std::to_string(bFlag);
        ctx.timeline.Add("sidebar", chat->Text() + ": size request, " + r.message);
        return r;
    };
    return true;
}

// Messages of a chat reach the host's chat-session listeners, one call each.
bool ParseChatMessagesCome(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, count = 1;
    fields.UInt("uin", uin, kMaxUin, true);
    fields.UInt("count", count, 1000, false);
    if (!fields.Ok()) return false;
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    if (count == 0) return fields.Fail("count", "must not be 0");
    const DWORD dwUin = static_cast<DWORD>(uin);
    step.description = std::to_string(count) + " message(s) come into the chat of " + std::to_string(dwUin);
    step.run = [dwUin, count](StepContext& ctx) {
        std::size_t listeners = 0;
        for (std::uint64_t i = 0; i < count; ++i) {
            // A fresh data object for each message, so nothing a listener writes into one carries
            // over to the next.
            CJMComPtr<IJMData> spMsg = Util::Data::NewData();
            if (!spMsg) return FailedStep("out of memory");
            // Overwritten on each round, so the result tells how many listeners the last message
            // reached, not a sum: 3 messages to 2 listeners report 2. A "count" of 0 was refused
            // above, so at least one round has set it.
            listeners = Broadcast<IJMSessionEventExt>(&ctx.core, L"OnMsgCome", [&](IJMSessionEventExt* p) {
                p->OnMsgCome(0, dwUin, 0, spMsg, 0);
            });
        }
        StepResult r;
        r.message = std::to_string(listeners) + " listener(s)";
        return r;
    };
    return true;
}

// Files dropped on the conference's main control, at the middle of its element "on" (default
// "ViewFrame"). With "box" ("ok" or "cancel") the first message box is answered so and
// "boxes" of them (default 1) are expected; without it none may open.
bool ParseDropFiles(CJsonObject& fields, ScenarioStep& step) {
    std::optional<Chat> chat;
    const Json::Value* files = nullptr;
    std::string on = "ViewFrame", box;
    std::uint64_t boxes = 1;
    ReadChat(fields, chat, false);
    fields.Array("files", files, true);
    fields.String("on", on, false);
    fields.String("box", box, false);
    fields.UInt("boxes", boxes, 16, false);
    if (!fields.Ok()) return false;
    const bool expectBox = fields.Has("box");
    if (expectBox && box != "ok" && box != "cancel") return fields.Fail("box", "\"ok\" or \"cancel\"");
    tagOleDDData drop;
    drop.dwFormat = ZKDropFormat_FileList;
    drop.dwKind = ZKDropKind_FileList;
    // An empty "files" array is accepted and makes a drop that carries no block.
    drop.bHasBlock = !files->empty();
    // Paths are copied into `drop`, so the closure does not depend on `files`, which points at
    // JSON owned elsewhere. A bad entry is named by its index, such as "files[1]" for the second.
    for (Json::ArrayIndex i = 0; i < files->size(); ++i) {
        if (!(*files)[i].isString() || (*files)[i].asString().empty())
            return fields.Fail("files[" + std::to_string(i) + "]", "expected a path");
        drop.files.push_back(hearth::Utf8ToWide((*files)[i].asString()));
    }
    const std::wstring target = hearth::Utf8ToWide(on);
    step.expectation = true;
    step.description = "drop " + std::to_string(drop.files.size()) + " file(s) on \"" + on + "\"" +
                       (chat ? " in " + chat->Text() : std::string()) +
                       (expectBox ? ", answering the box " + box : std::string(", no box expected"));
    // Mutable because the run writes the drop point into the closure's own copy of `drop`; the
    // element's place is not known until then.
    step.run = [=](StepContext& ctx) mutable {
        // With a chat given the search stays in that chat's window; without one it covers the open
        // windows.
        auto find = [&chat](const std::wstring& name) {
            return chat ? chat->Find(name) : zk::sim::FindInOpenWindows(name);
        };
        CJMComPtr<IZKElement> spCtrl = find(L"CFMainWinCtrl");
        // Searched for below the main control, so an element of the same name elsewhere in the
        // window is not taken.
        CJMComPtr<IZKElement> spOn = spCtrl ? zk::sim::FindElement(spCtrl, target) : nullptr;
        CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(spCtrl.p());
        if (!spMessages || !spOn) return FailedStep("no conference main control with \"" + on + "\"");
        RECT rc{};
        spOn->GetRect(&rc);
        // The middle of the element: edges 100 and 300 give 200.
        drop.ptDrop = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        // The list of boxes also holds those of earlier steps, so this run's boxes are counted as
        // the growth from here.
        const std::size_t before = vovido::sim::MessageBoxes().size();
        // Queued before the message is sent, because the box opens and needs its answer while
        // SendMessage is still running.
        if (expectBox) vovido::sim::QueueMessageBoxAnswer(box == "ok" ? kIdOk : kIdCancel);
        tagZKMessage msg = zk::sim::NewDropMessage(drop);
        BOOL bHandled = FALSE;
        spMessages->SendMessage(&msg, 0, 0, &bHandled);
        // Clears an answer no box took, which would otherwise be given to a box of a later step.
        vovido::sim::DropMessageBoxAnswers();
        const tagOleDDData after = zk::sim::LastDrop();
        const std::size_t shown = vovido::sim::MessageBoxes().size() - before;
        StepResult r;
        // The number must match exactly: with "boxes" 2, one box or three both fail. Without "box"
        // the wanted number is 0, even if "boxes" was given. Whether the drop was consumed, its
        // effect and its result are reported but do not decide the outcome.
        r.passed = shown == (expectBox ? boxes : 0u);
        r.message = std::to_string(shown) + " box(es); " + (bHandled ? "consumed" : "not consumed") + ", effect " +
                    std::to_string(after.dwEffect) + ", result " + std::to_string(after.lResult);
        ctx.timeline.Add("user", "drop at (" + std::to_string(drop.ptDrop.x) + ", " + std::to_string(drop.ptDrop.y) +
                                     "): " + r.message);
        return r;
    };
    return true;
}

}  // namespace

// The strings are the step kinds as scenarios write them, so changing one here means changing the
// scenarios that use it.
void AddDockSteps(CStepKinds& kinds) {
    kinds.Add("chat window place", ParseChatWindowPlace);
    kinds.Add("expect chat window", ParseExpectChatWindow);
    kinds.Add("sidebar tab", ParseSidebarTab);
    kinds.Add("sidebar resize", ParseSidebarResize);
    kinds.Add("chat messages come", ParseChatMessagesCome);
    kinds.Add("drop files", ParseDropFiles);
}

}  // namespace host
