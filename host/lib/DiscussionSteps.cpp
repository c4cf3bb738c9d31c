/*
 * Plays the host's part in a discussion: it calls the plug-in's listeners and records on the
 * timeline what they answered. Each parser validates its fields and stores a closure that reaches
 * the listeners through Broadcast, or through BroadcastAt for an element-extension point. Optional
 * fields that are present become expectations, checked after the listeners were called; a mismatch
 * goes through Fail, which keeps the message and adds what was wanted. The guide bubble step calls
 * no listener and only reads what the bubble simulation recorded. RaiseDiscussionPoints announces
 * the extension points to the components.
 */
#include "DiscussionSteps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Broadcast.h"
#include "DataText.h"
#include "HostCore.h"
#include "IJMDiscussEventExt.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "keelson/DiscussExts.h"
#include "vovido/BubbleTipSim.h"
#include "vovido/GroupChatExt.h"
#include "vovido/MessageBox.h"
#include "vovido/MessageBoxSim.h"
#include "hearth/JMBSTR.h"
#include "zk/ElementExt.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
constexpr std::uint64_t kMaxEvent = 1000;
constexpr std::size_t kMaxMembers = 64;

// The discussion chat's top toolbar and member menu items.
constexpr GUID kPointTopToolbar = com::GuidFromText("{8C2B6918-4AB2-40DA-957C-1AFCE098DE65}");
constexpr GUID kPointMemberMenu = com::GuidFromText("{0E180D0C-BF92-46AA-B8AE-2463F66610F5}");

std::string Yes(bool b) { return b ? "yes" : "no"; }

// Reads an account into dwOut. Since Ok() covers the fields read earlier too, a caller may read
// its other fields first and let this call stop the parsing on their errors. A required account
// must not be 0; an optional one that is absent gives 0.
bool ReadAccount(CJsonObject& fields, const char* name, DWORD& dwOut, bool required) {
    std::uint64_t value = 0;
    fields.UInt(name, value, kMaxDWord, required);
    if (!fields.Ok()) return false;
    if (required && value == 0) return fields.Fail(name, "must not be 0");
    dwOut = static_cast<DWORD>(value);
    return true;
}

// What the listeners told of a discussion event answered, on the timeline.
StepResult Told(StepContext& ctx, const std::string& what, std::size_t told, HRESULT hr) {
    StepResult r;
    // The code is the answer of the last listener called. With none told it is still the caller's
    // S_OK, so the count tells the two cases apart.
    r.message = std::to_string(told) + " listener(s): " + HresultText(hr);
    ctx.timeline.Add("discussion", what + ": " + r.message);
    return r;
}

// Marks the step failed but keeps the message, so several failed expectations add up in one line.
void Fail(StepResult& r, const std::string& what) {
    r.passed = false;
    r.message += "; expected " + what;
}

bool ParseMembersAdded(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwDisc = 0, dwBy = 0;
    bool one = false;
    const Json::Value* members = nullptr;
    fields.Bool("one", one, false);
    fields.Array("members", members, true);
    // The members pointer may be used only after this check: before it the pointer can still be
    // null.
    if (!ReadAccount(fields, "discussion", dwDisc, true) || !ReadAccount(fields, "by", dwBy, true)) return false;
    if (members->size() == 0 || members->size() > kMaxMembers)
        return fields.Fail("members", "1 to " + std::to_string(kMaxMembers) + " accounts");
    std::vector<DWORD> accounts;
    for (const Json::Value& m : *members) {
        // Text, negative numbers and fractions are refused too, since isUInt64 accepts only
        // non-negative whole numbers.
        if (!m.isUInt64() || m.asUInt64() == 0 || m.asUInt64() > kMaxDWord)
            return fields.Fail("members", "expected accounts from 1 to " + std::to_string(kMaxDWord));
        accounts.push_back(static_cast<DWORD>(m.asUInt64()));
    }
    // OnAddOneMem takes a single account, and the closure passes accounts[0].
    if (one && accounts.size() != 1) return fields.Fail("one", "goes with exactly one member");
    std::string list;
    for (DWORD dw : accounts) list += (list.empty() ? "" : ", ") + std::to_string(dw);
    step.description = std::to_string(dwBy) + " adds " + list + " to discussion " + std::to_string(dwDisc);
    // Captured by value, because the step runs after the parser has returned.
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IJMArray> spArray;
        Util::Data::CreateJMArray(&spArray);
        for (DWORD dw : accounts)
            if (spArray) spArray->AddDWord(dw);
        HRESULT hr = S_OK;
        const std::size_t told = Broadcast<IJMDiscussMemChangeExt>(&ctx.core, nullptr, [&](IJMDiscussMemChangeExt* p) {
            // Only "one" decides which method is called, so a list of one member without it still
            // goes through OnAddMems.
            hr = one ? p->OnAddOneMem(dwDisc, dwBy, accounts[0]) : p->OnAddMems(dwDisc, dwBy, spArray);
        });
        return Told(ctx, "members " + list + " added by " + std::to_string(dwBy), told, hr);
    };
    return true;
}

bool ParseMemberLeft(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwDisc = 0, dwMember = 0;
    if (!ReadAccount(fields, "discussion", dwDisc, true) || !ReadAccount(fields, "member", dwMember, true)) return false;
    step.description = std::to_string(dwMember) + " leaves discussion " + std::to_string(dwDisc);
    step.run = [=](StepContext& ctx) {
        HRESULT hr = S_OK;
        const std::size_t told = Broadcast<IJMDiscussMemChangeExt>(
            &ctx.core, nullptr, [&](IJMDiscussMemChangeExt* p) { hr = p->OnOneMemExit(dwDisc, dwMember); });
        return Told(ctx, "member " + std::to_string(dwMember) + " left", told, hr);
    };
    return true;
}

bool ParseDiscussEvent(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwDisc = 0;
    std::uint64_t event = 0;
    // Has no Ok() check of its own; ReadAccount on the next line catches a bad number.
    fields.UInt("event", event, kMaxEvent, true);
    if (!ReadAccount(fields, "discussion", dwDisc, true)) return false;
    const DWORD dwEvent = static_cast<DWORD>(event);
    step.description = "discussion event " + std::to_string(dwEvent) + " of discussion " + std::to_string(dwDisc);
    step.run = [=](StepContext& ctx) {
        HRESULT hr = S_OK;
        const std::size_t told = Broadcast<IJMDiscussEventExt>(&ctx.core, L"OnDiscussEvent", [&](IJMDiscussEventExt* p) {
            hr = p->OnDiscussEvent(dwEvent, 0, dwDisc, TYPE_DISC_OUTGROUP, 0);
        });
        return Told(ctx, "event " + std::to_string(dwEvent), told, hr);
    };
    return true;
}

bool ParsePreexit(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwDisc = 0;
    std::string answer;
    bool box = false, cancel = false;
    fields.String("answer", answer, true);
    fields.Bool("box", box, false);
    fields.Bool("cancel", cancel, false);
    if (!ReadAccount(fields, "discussion", dwDisc, true)) return false;
    if (answer != "ok" && answer != "cancel") return fields.Fail("answer", "\"ok\" or \"cancel\"");
    std::optional<bool> expectBox, expectCancel;
    // Has() separates an absent field from false: "box": false demands that no box is shown, while
    // leaving it out checks nothing.
    if (fields.Has("box")) expectBox = box;
    if (fields.Has("cancel")) expectCancel = cancel;
    const INT nAnswer = answer == "ok" ? IDOK : IDCANCEL;
    // An optional counts as true when it holds a value, even if that value is false, so "cancel":
    // false also makes this an expectation.
    step.expectation = expectBox || expectCancel;
    step.description = "the user quits discussion " + std::to_string(dwDisc) + ", answering " + answer;
    step.run = [=](StepContext& ctx) {
        // Boxes from earlier steps may still be in the list, so a new one is recognised by growth:
        // 2 before and 3 after means that one was shown.
        const std::size_t boxesBefore = vovido::sim::MessageBoxes().size();
        // Queued before the listeners are told, because a box they open needs its answer while the
        // call is still running.
        vovido::sim::QueueMessageBoxAnswer(nAnswer);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        HRESULT hr = S_OK;
        const std::size_t told = Broadcast<IJMDiscussEventExt>(
            &ctx.core, L"OnPreexitDiscuss", [&](IJMDiscussEventExt* p) { hr = p->OnPreexitDiscuss(0, dwDisc, spBag); });
        const auto boxes = vovido::sim::MessageBoxes();
        const bool shown = boxes.size() > boxesBefore;
        if (!shown) vovido::sim::ClearMessageBoxes();  // the queued answer is not left for a later box
        // Stays FALSE when no listener writes the field, which reads as not cancelled.
        BOOL bCancel = FALSE;
        if (spBag) spBag->GetBool("bCancel", &bCancel);
        StepResult r;
        r.message = std::to_string(told) + " listener(s): " + HresultText(hr) + ", box " +
                    (shown ? "\"" + hearth::WideToUtf8(boxes.back().text) + "\"" : std::string("none")) +
                    ", bCancel " + Yes(bCancel != FALSE);
        ctx.timeline.Add("discussion", "quit asked: " + r.message);
        if (expectBox && shown != *expectBox) Fail(r, *expectBox ? "a box" : "no box");
        if (expectCancel && (bCancel != FALSE) != *expectCancel) Fail(r, "bCancel " + Yes(*expectCancel));
        return r;
    };
    return true;
}

bool ParseElementItem(CJsonObject& fields, ScenarioStep& step) {
    GUID point{}, item{};
    DWORD dwUin = 0, dwDisc = 0;
    // 3 is both the default and the highest type accepted.
    std::uint64_t frameType = 3;
    bool click = false, enabled = false, shown = false;
    std::string text;
    fields.String("text", text, false);
    fields.Bool("shown", shown, false);
    fields.Guid("point", point, true);
    fields.Guid("item", item, true);
    fields.UInt("chatFrameType", frameType, 3, false);
    fields.Bool("click", click, false);
    fields.Bool("enabled", enabled, false);
    if (!ReadAccount(fields, "uin", dwUin, true) || !ReadAccount(fields, "discussion", dwDisc, false)) return false;
    std::optional<bool> expectEnabled, expectShown;
    std::optional<std::string> expectText;
    if (fields.Has("enabled")) expectEnabled = enabled;
    if (fields.Has("shown")) expectShown = shown;
    if (fields.Has("text")) expectText = text;
    const INT nFrameType = static_cast<INT>(frameType);
    step.expectation = expectEnabled || expectShown || expectText;
    step.description = std::string(click ? "click" : "ask") + " item " + GuidText(item) + " of " + std::to_string(dwUin);
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IJMData> spQuery = Util::Data::NewData();
        spQuery->SetDWord("dwUin", dwUin);
        spQuery->SetInt("nChatFrameType", nFrameType);
        // Without a discussion the key is left out of the query altogether, not written as 0.
        if (dwDisc != 0) spQuery->SetDWord("dwDiscussId", dwDisc);
        StepResult r;
        std::string shownText;
        bool anyEnabled = false, anyShown = false, textFound = false;
        HRESULT hrEvent = S_OK;
        // Runs once for each listener at the point, and the flags are joined by "or": with one
        // listener answering enable TRUE and another FALSE, anyEnabled is true. "enabled": false
        // therefore holds only when no listener enables the item, which includes the case that
        // none answered at all.
        const std::size_t asked = BroadcastAt<IZKElementExt>(&ctx.core, point, nullptr, [&](IZKElementExt* p) {
            CJMComPtr<IJMData> spProps;
            CJMBSTR bsTarget(L"default");
            const HRESULT hr = p->GetProperties(item, bsTarget, spQuery, &spProps);
            shownText += (shownText.empty() ? "" : "; ") + HresultText(hr) + " " + DescribeData(spProps);
            BOOL bEnable = FALSE;
            if (spProps && SUCCEEDED(spProps->GetBool("enable", &bEnable)) && bEnable) anyEnabled = true;
            CJMStringW strText;
            // A returned bag alone counts as shown, whatever result code came with it.
            if (spProps) anyShown = true;
            // The text must match exactly, after conversion to UTF-8, in at least one listener's
            // answer.
            if (expectText && spProps && Util::Data::GetJMDataStr(spProps, "text", strText) &&
                hearth::WideToUtf8(strText.GetString()) == *expectText)
                textFound = true;
            // Only a listener that returned properties is clicked, and it gets the same query
            // again, so it can tell which chat is meant. hrEvent keeps the last answer.
            if (click && spProps) hrEvent = p->OnEvent(item, 0, Util::Data::NewData(), spQuery);
        });
        r.message =
            std::to_string(asked) + " listener(s): " + shownText + (click ? ", clicked: " + HresultText(hrEvent) : "");
        ctx.timeline.Add("element item", GuidText(item) + ": " + r.message);
        // The checks run after the timeline entry, so that entry shows the plain answers without
        // the failure text.
        if (expectEnabled && anyEnabled != *expectEnabled) Fail(r, *expectEnabled ? "enabled" : "not enabled");
        if (expectShown && anyShown != *expectShown) Fail(r, *expectShown ? "shown" : "not shown");
        if (expectText && !textFound) Fail(r, "text \"" + *expectText + "\"");
        return r;
    };
    return true;
}

bool ParseExpectGuideBubble(CJsonObject& fields, ScenarioStep& step) {
    std::string tip, frame;
    std::uint64_t x = 0, y = 0;
    bool present = true;
    fields.Bool("present", present, false);
    fields.String("tip", tip, true);
    fields.String("frame", frame, false);
    fields.UInt("x", x, kMaxDWord, false);
    fields.UInt("y", y, kMaxDWord, false);
    if (!fields.Ok()) return false;
    // Presence is noted apart from the value, so "x": 0 checks for 0 and a missing x matches any
    // place.
    const bool checkFrame = fields.Has("frame"), checkX = fields.Has("x"), checkY = fields.Has("y");
    step.expectation = true;
    step.description = std::string(present ? "expect" : "expect no") + " guide bubble \"" + tip + "\"";
    step.run = [=](StepContext& ctx) {
        StepResult r;
        // Starts with the result for no match: failed if a bubble is expected, passed if none is.
        // The first match sets it to present, so with "present": false a match gives a failure.
        r.passed = !present;
        r.message = "no such guide bubble";
        for (const auto& b : vovido::sim::GuideBubbles()) {
            if (hearth::WideToUtf8(b.tipName) != tip) continue;
            if (checkFrame && hearth::WideToUtf8(b.frameName) != frame) continue;
            if (checkX && b.x != static_cast<LONG>(x)) continue;
            if (checkY && b.y != static_cast<LONG>(y)) continue;
            r.passed = present;
            r.message = "\"" + tip + "\" at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ") of " +
                        hearth::WideToUtf8(b.frameName);
            // Only a match is written to the timeline, and the search stops at that first one.
            ctx.timeline.Add("guide bubble", r.message);
            break;
        }
        return r;
    };
    return true;
}

}  // namespace

void RaiseDiscussionPoints(CHostCore& core) {
    core.NameGuid(com::IidOf<IJMDiscussEventExt>(), "IJMDiscussEventExt");
    core.NameGuid(com::IidOf<IJMDiscussMemChangeExt>(), "IJMDiscussMemChangeExt");
    core.NameGuid(kPointTopToolbar, "discussion top toolbar");
    core.NameGuid(kPointMemberMenu, "discussion member menu");
    core.RaiseExtensionPoint(com::IidOf<IJMDiscussEventExt>());
    core.RaiseExtensionPoint(com::IidOf<IJMConfExt>());
    core.RaiseExtensionPoint(kPointTopToolbar);
    core.RaiseExtensionPoint(kPointMemberMenu);
}

void AddDiscussionSteps(CStepKinds& kinds) {
    kinds.Add("discussion members added", ParseMembersAdded);
    kinds.Add("discussion member left", ParseMemberLeft);
    kinds.Add("discussion event", ParseDiscussEvent);
    kinds.Add("discussion pre-exit", ParsePreexit);
    kinds.Add("element extension item", ParseElementItem);
    kinds.Add("expect guide bubble", ParseExpectGuideBubble);
}

}  // namespace host
