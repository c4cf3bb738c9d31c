/*
 * Adds scenario steps that set up chats and contacts, push conference invitations at the plug-in
 * and check what came of them, and offers host services for the invitation code. A Parse function
 * reads and checks its fields at once and leaves a run closure that acts later on copies of the
 * values. The simulated services keep lists of what was done to them; TraceInvitations copies new
 * entries into the timeline, which "expect timeline" searches. The position reached in those lists
 * is kept in g_told, which a new CInviteServices sets back to the start.
 */
#include "InviteSteps.h"

#include <cstdint>
#include <string>

#include "Broadcast.h"
#include "DataText.h"
#include "HostCore.h"
#include "Scenario.h"
#include "ScenarioSteps.h"
#include "zk/MemberListDataSim.h"
#include "Timeline.h"
#include "IConfMsgRouteMgr.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "ReportExt.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "keelson/AutoRefuseSim.h"
#include "keelson/CscConfig.h"
#include "keelson/MobileOrbInfo.h"
#include "keelson/MobileOrbSim.h"
#include "keelson/UserSettings.h"
#include "keelson/ContactUtil.h"
#include "keelson/GroupCodeSim.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/LinkServiceSim.h"
#include "keelson/MsgRouteSim.h"
#include "keelson/MsgSettingServices.h"
#include "keelson/sim.h"
#include "tiller/ChatMsgSender.h"
#include "tiller/ChatMsgSenderSim.h"
#include "tiller/MsgChain.h"
#include "tiller/MsgRouteSim.h"
#include "tiller/MsgTipSim.h"
#include "tiller/TrackMsg.h"
#include "tiller/sim.h"
#include "vovido/UrlWindowSim.h"
#include "zk/sim.h"

namespace host {

namespace {

// The upper limit for fields that the run closures cast to DWORD, so those casts lose nothing.
constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
// The tip type that "click tip element" searches under, together with the chat's uin as the key.
constexpr LPCWSTR kTipType = L"strTIPSTYPE_INSTANTMSG";

std::string Utf8(const std::wstring& text) { return hearth::WideToUtf8(text); }

// The names of the routing's results; any other as its number.
std::string ResultName(HRESULT hr) {
    switch (hr) {
        case S_OK: return "S_OK";
        case S_FALSE: return "S_FALSE";
        case E_FAIL: return "E_FAIL";
        case E_INVALIDARG: return "E_INVALIDARG";
        default: return HresultText(hr);
    }
}

// Joins the names of the flags that are set: a call with bShowTip and bAddTray gives "tip, tray",
// and one with no flag set gives "none", so the timeline line never ends in an empty list.
std::string Flags(const keelson::sim::PassOnCall& call) {
    std::string text;
    auto add = [&](BOOL b, const char* name) {
        if (b) text += std::string(text.empty() ? "" : ", ") + name;
    };
    add(call.bShowTip, "tip");
    add(call.bPlaySound, "sound");
    add(call.bAddTray, "tray");
    add(call.bDispose, "dispose");
    return text.empty() ? "none" : text;
}

// Gives an empty string for a null bag, so a route call without data can still be written to the
// timeline.
std::string KeyOf(IJMData* pData) {
    CJMStringW strKey;
    if (pData != nullptr) Util::Data::GetJMDataStr(pData, "key", strKey);
    return Utf8(strKey.GetString());
}

// An element the frame does not have reads as an empty string, so a tip without a button shows as
// "[]" in the timeline instead of stopping the trace.
std::string TextOf(IZKElement* pRoot, LPCWSTR pszName) {
    CJMComPtr<IZKElement> spElement = zk::sim::FindElement(pRoot, pszName);
    return spElement ? Utf8(zk::sim::StateOf(spElement).text) : std::string();
}

// How far each record list has been told; a list that shrank (a reset) is told from its start.
struct Told {
    std::size_t passOns = 0, shown = 0, written = 0, saved = 0, chatTips = 0, cleared = 0, disposed = 0, sounds = 0,
                sent = 0, urlWindows = 0;
};
// Shared by the whole process, as the simulators' lists are reached through free functions too.
// The CInviteServices constructor clears it, so a new run does not start at the old run's
// positions.
Told g_told;

// Calls tell for the entries from told onwards and moves told up to the list's end. With told at 3
// and five entries, entries 3 and 4 are told and told becomes 5, so a second call straight after
// adds nothing.
template <class List, class F>
void TellNew(const List& list, std::size_t& told, F tell) {
    // A list shorter than what was told must have been emptied since. Without going back to 0, its
    // new entries would stay untold until it outgrew the old count.
    if (list.size() < told) told = 0;
    for (; told < list.size(); ++told) tell(list[told]);
}

// --- steps -----------------------------------------------------------------------------------

bool ParseChatState(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, chatType = 0;
    // The defaults describe an ordinary open window that handles its messages, so a step needs to
    // give only what differs.
    bool open = true, handles = true, viewActive = false, minimised = false;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("chatType", chatType, 3, true);
    fields.Bool("open", open, false);
    fields.Bool("handlesMessages", handles, false);
    fields.Bool("viewActive", viewActive, false);
    fields.Bool("minimised", minimised, false);
    // The reads above are checked together here, before their values are used. This has to come
    // before the casts and the description.
    if (!fields.Ok()) return false;
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    const DWORD dwUin = static_cast<DWORD>(uin);
    const int nChatType = static_cast<int>(chatType);
    const std::string description =
        "chat " + std::to_string(dwUin) + " (chat type " + std::to_string(nChatType) + "): " +
        (open ? std::string("open") + (handles ? "" : ", not handling messages") + (viewActive ? ", view active" : "") +
                    (minimised ? ", minimised" : "")
              : std::string("closed"));
    step.description = description;
    // Captures by copy because the closure runs after this function has returned, when fields and
    // the locals are gone. The other steps do the same for the same reason.
    step.run = [=](StepContext& ctx) {
        StepResult r;
        // SetChatOpen stands first so that it is called in both cases. Its result counts only for
        // opening; a close passes whatever it returns, for instance when there was no window to
        // close.
        r.passed = tiller::sim::SetChatOpen(dwUin, nChatType, open) || !open;
        // The three flags belong to an open window, so a step that closes the chat leaves them
        // alone, even when the scenario gives them.
        if (open) {
            tiller::sim::SetChatHandlesMsg(dwUin, nChatType, handles);
            tiller::sim::SetChatViewActive(dwUin, nChatType, viewActive);
            tiller::sim::SetChatMinimised(dwUin, nChatType, minimised);
        }
        r.message = r.passed ? "set" : "the chat window could not be built";
        ctx.timeline.Add("chat", description);
        return r;
    };
    return true;
}

// Builds the push bag an invitation arrives in and hands it to the plug-in's routing manager. The
// step compares the name of the returned HRESULT with "expect"; tips, messages and sounds that
// follow are left to "expect timeline".
bool ParseRouteInvitation(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, chatType = 0, authType = 0, inviter = 0, startType = 1, shareType = 0, termType = 0,
                  autoJoin = 0, time = 0;
    std::string expect = "S_OK";
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("chatType", chatType, 3, true);
    fields.UInt("authType", authType, 0xFFFF, true);
    fields.UInt("inviter", inviter, kMaxDWord, true);
    fields.UInt("startType", startType, 255, false);
    fields.UInt("shareType", shareType, 255, false);
    fields.UInt("termType", termType, 255, false);
    fields.UInt("autoJoin", autoJoin, 255, false);
    fields.UInt("time", time, kMaxDWord, false);
    fields.String("expect", expect, false);
    if (!fields.Ok()) return false;
    // Kept apart from the value so that a push without a time can be told from one whose time is
    // 0; dwTime is put in the bag only when the scenario gave it.
    const bool bTime = fields.Has("time");
    step.description = "invitation from " + std::to_string(inviter) + " into chat " + std::to_string(uin) +
                       " (chat type " + std::to_string(chatType) + "), start type " + std::to_string(startType);
    // The result is compared with S_OK even when "expect" is left out. The step just does not
    // count as an expectation then.
    step.expectation = fields.Has("expect");
    step.run = [=](StepContext& ctx) {
        StepResult r;
        CJMComPtr<IConfMsgRouteMgr> spMgr;
        // The manager is asked of the core when the step runs, not when it is parsed, so the
        // plug-in has until then to register it.
        if (FAILED(ctx.core.GetService(com::IidOf<IConfMsgRouteMgr>(), spMgr.ppv())) || !spMgr) {
            r.passed = false;
            r.message = "the plug-in has no invitation routing manager";
            return r;
        }
        CJMComPtr<IJMData> spPush = Util::Data::NewData();
        if (bTime) spPush->SetDWord("dwTime", static_cast<DWORD>(time));
        spPush->SetWord("wAuthType", static_cast<WORD>(authType));
        spPush->SetUInt64("u64Uin", inviter);
        // Bytes 4 to 7 carry start type, auto-join, share type and term type, in an order that
        // differs from the fields above. The parse limits of 255 keep each within its byte. With
        // the defaults the buffer is 0 0 0 0 1 0 0 0.
        const BYTE reserve[8] = {0, 0, 0, 0, static_cast<BYTE>(startType), static_cast<BYTE>(autoJoin),
                                 static_cast<BYTE>(shareType), static_cast<BYTE>(termType)};
        CJMComPtr<IJMBuffer> spReserve;
        Util::Data::CreateJMBuffer(&spReserve);
        spReserve->SetData(reserve, sizeof reserve);
        spPush->SetBuffer("bufReserve", spReserve);
        const HRESULT hr = spMgr->StartMsgRoute(static_cast<DWORD>(uin), static_cast<int>(chatType), spPush);
        r.message = "StartMsgRoute: " + ResultName(hr);
        // Compares texts, so "expect" must be spelled as ResultName writes it: one of its four
        // names, or for any other code the text HresultText gives.
        r.passed = ResultName(hr) == expect;
        ctx.timeline.Add("route", "invitation into " + std::to_string(uin) + ": " + ResultName(hr));
        // Traced right after the route line, so that what the call caused at once stands below the
        // invitation that caused it.
        TraceInvitations(ctx.timeline);
        return r;
    };
    return true;
}

// Presses a named element, such as "joinin" or "ignore", on the open invitation tip of a chat. The
// step passes when the press is delivered; what the press leads to has to be checked by later
// steps.
bool ParseClickTipElement(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, message = 109;
    std::string name;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.String("name", name, true);
    fields.UInt("message", message, kMaxDWord, false);
    if (!fields.Ok()) return false;
    if (name.empty()) return fields.Fail("name", "must not be empty");
    step.description = "press \"" + name + "\" on the invitation tip of " + std::to_string(uin);
    step.run = [=](StepContext& ctx) {
        StepResult r;
        // The tip is looked up by its type and its key, here the uin in decimal text, so a tip
        // kept under another key is not found.
        const HRESULT hr = tiller::sim::PressTipElement(kTipType, std::to_wstring(uin), hearth::Utf8ToWide(name).c_str(),
                                                        static_cast<DWORD>(message));
        r.passed = SUCCEEDED(hr);
        r.message = r.passed ? "pressed" : "no invitation tip of " + std::to_string(uin) + " is open";
        ctx.timeline.Add("tip", "\"" + name + "\" pressed on the tip of " + std::to_string(uin));
        // The press can close the tip or send messages, and tracing here puts those lines directly
        // after the press.
        TraceInvitations(ctx.timeline);
        return r;
    };
    return true;
}

// Describes one group to the simulated contacts: existence, name, size, receive type and, if
// wanted, its code and the own account's role in it. The name, size and receive type are written
// on every run, so a second step for the same uin that leaves them out sets them to empty or 0.
bool ParseGroup(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, memberCount = 0, receiveType = 0, code = 0;
    std::string name;
    bool member = false, admin = false, creator = false;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.String("name", name, false);
    fields.UInt("memberCount", memberCount, kMaxDWord, false);
    // The limit is the largest int rather than the largest DWORD, because the value is cast to int
    // when the step runs.
    fields.UInt("receiveType", receiveType, 0x7FFFFFFF, false);
    fields.UInt("code", code, kMaxDWord, false);
    fields.Bool("member", member, false);
    fields.Bool("admin", admin, false);
    fields.Bool("creator", creator, false);
    if (!fields.Ok()) return false;
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    // The role is stored only together with the membership when the step runs, so an administrator
    // or creator without "member" would be dropped silently.
    if ((admin || creator) && !member) return fields.Fail("member", "an administrator or creator is a member");
    // The highest role wins in the text: with creator and admin both set, only the creation is
    // named, though both flags are passed on.
    const std::string description = "group " + std::to_string(uin) + " \"" + name + "\" of " +
                                    std::to_string(memberCount) + " member(s)" +
                                    (code != 0 ? ", code " + std::to_string(code) : "") +
                                    (creator ? "; the own account created it"
                                     : admin ? "; the own account is an administrator"
                                     : member ? "; the own account is a member"
                                              : "");
    step.description = description;
    step.run = [=](StepContext& ctx) {
        const DWORD dwUin = static_cast<DWORD>(uin);
        keelson::sim::SetGroupExist(dwUin, true);
        keelson::sim::SetGroupName(dwUin, hearth::Utf8ToWide(name));
        keelson::sim::SetGroupMemCount(dwUin, static_cast<DWORD>(memberCount));
        keelson::sim::SetGroupReceiveType(dwUin, static_cast<int>(receiveType));
        // A code of 0 counts as not given and leaves the code as it was. In the same way, "member"
        // false does not take away a membership that an earlier step set.
        if (code != 0) keelson::sim::SetGroupCode(dwUin, static_cast<DWORD>(code));
        if (member) keelson::sim::SetGroupMember(dwUin, Util::Contact::GetSelfUin(), admin, creator);
        ctx.timeline.Add("contacts", description);
        return StepResult{true, "set", 0};
    };
    return true;
}

// Gives a member one display name in the several places that look it up: the group's names, the
// discussion's names unless "group" is set, and the data of the conference's member lists.
bool ParseMemberName(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t chat = 0, member = 0;
    std::string name;
    bool group = false;
    fields.UInt("chat", chat, kMaxDWord, true);
    fields.UInt("member", member, kMaxDWord, true);
    fields.String("name", name, true);
    fields.Bool("group", group, false);
    if (!fields.Ok()) return false;
    const std::string description = "member " + std::to_string(member) + " shows as \"" + name + "\" in " +
                                    (group ? "group " : "") + std::to_string(chat);
    step.description = description;
    step.run = [=](StepContext& ctx) {
        // Without "group" the chat may be a discussion or a group: the member shows so in either.
        keelson::sim::SetGroupMemShowName(static_cast<DWORD>(chat), static_cast<DWORD>(member),
                                          hearth::Utf8ToWide(name));
        // With "group" true the discussion names are left as they are, so a scenario can give the
        // same numbers a different name there.
        if (!group)
            keelson::sim::SetDiscussMemShowName(static_cast<DWORD>(chat), static_cast<DWORD>(member),
                                                hearth::Utf8ToWide(name));
        // The conference's member lists know the member by that name too.
        zk::sim::SetMemberData(member, 1, hearth::Utf8ToWide(name), L"");
        ctx.timeline.Add("contacts", description);
        return StepResult{true, "set", 0};
    };
    return true;
}

// Sets or removes one server configuration file, found by its application and file number. The
// application number is limited to 0xFFFF because it is passed on as a WORD.
bool ParseServerConfig(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t appId = 0, fileId = 0;
    std::string content;
    bool remove = false;
    fields.UInt("appId", appId, 0xFFFF, true);
    fields.UInt("fileId", fileId, kMaxDWord, true);
    fields.String("content", content, false);
    fields.Bool("remove", remove, false);
    if (!fields.Ok()) return false;
    // Exactly one of the two must be given. Neither makes both sides false and both makes them
    // true, and either way the step is refused. An empty "content" still counts as given, so a
    // file can be set to nothing.
    if (fields.Has("content") == remove) return fields.Fail("content", "give the file's content or \"remove\"");
    const std::string description = "server configuration file " + std::to_string(fileId) + " of application " +
                                    std::to_string(appId) + (remove ? " removed" : " set");
    step.description = description;
    step.run = [=](StepContext& ctx) {
        // A removal returns before the broadcast, so the listeners are told only about new
        // content.
        if (remove) {
            keelson::sim::RemoveServerConfig(static_cast<WORD>(appId), static_cast<DWORD>(fileId));
            ctx.timeline.Add("config", description);
            return StepResult{true, "set", 0};
        }
        // Stored before the listeners are told, so that one reading the file from within
        // OnConfigUpdate finds the new content.
        keelson::sim::SetServerConfig(static_cast<WORD>(appId), static_cast<DWORD>(fileId), content);
        ctx.timeline.Add("config", description);
        // The configuration manager tells its listeners that the file's new content is there.
        const std::size_t told = Broadcast<IJMCommonServerConfigMgrExt>(
            &ctx.core, L"OnConfigUpdate", [&](IJMCommonServerConfigMgrExt* p) {
                p->OnConfigUpdate(static_cast<WORD>(appId), static_cast<DWORD>(fileId), 1);
            });
        return StepResult{true, "set; " + std::to_string(told) + " configuration listener(s) told", 0};
    };
    return true;
}

// "own privileges" {"bits"}: the privilege bits the host grants the own account (0x40 lets it
// join the calls of its discussions), replacing those it had.
bool ParseOwnPrivileges(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t bits = 0;
    fields.UInt("bits", bits, kMaxDWord, true);
    if (!fields.Ok()) return false;
    const std::string description = "own privileges " + std::to_string(bits);
    step.description = description;
    step.run = [=](StepContext& ctx) {
        // The own uin is asked for when the step runs, so the bits go to the account in use at
        // that moment.
        keelson::sim::SetPrivileges(Util::Contact::GetSelfUin(), static_cast<DWORD>(bits));
        ctx.timeline.Add("settings", description);
        return StepResult{true, "set", 0};
    };
    return true;
}

// Passes when the room's brief text contains the wanted text anywhere; the comparison is
// case-sensitive. The full text goes into the message and the timeline, so a failed step shows
// what was there instead.
bool ParseExpectBriefText(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, sessionType = 0;
    std::string text;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("sessionType", sessionType, 3, true);
    fields.String("text", text, true);
    if (!fields.Ok()) return false;
    step.expectation = true;
    step.description = "expect the brief text of {" + std::to_string(uin) + ", " + std::to_string(sessionType) +
                       "} to hold \"" + text + "\"";
    step.run = [=](StepContext& ctx) {
        StepResult r;
        CJMComPtr<IConfService> spService;
        CJMComPtr<IConfRoomInfo> spRoom;
        BOOL bCreated = FALSE;
        CJMBSTR bsText;
        // The order matters: each call uses the pointer the one before it filled in, and the short
        // circuit stops at the first failure or null pointer.
        if (FAILED(ctx.core.GetService(com::IidOf<IConfService>(), spService.ppv())) || !spService ||
            FAILED(spService->GetRoomInfo(static_cast<DWORD>(uin), static_cast<LONG>(sessionType), &spRoom, &bCreated)) ||
            !spRoom || FAILED(spRoom->get_BriefText(&bsText))) {
            r.passed = false;
            r.message = "no brief text";
            return r;
        }
        // A null BSTR stands for an empty string, and a std::string cannot be built from a null
        // pointer. An empty wanted text matches even then, as find returns 0 for it.
        const std::string brief = Utf8(bsText.m_str != nullptr ? bsText.m_str : L"");
        r.passed = brief.find(text) != std::string::npos;
        r.message = "brief text \"" + brief + "\"";
        ctx.timeline.Add("room", "{" + std::to_string(uin) + ", " + std::to_string(sessionType) + "} brief text: \"" +
                                     brief + "\"");
        return r;
    };
    return true;
}

// Counts the timeline lines of a category that contain a text, and compares the count with the
// wanted one. With the three "after" fields it also checks how long after another line the first
// match came.
bool ParseExpectTimeline(CJsonObject& fields, ScenarioStep& step) {
    std::string category, text, afterCategory, afterText;
    bool never = false;
    std::uint64_t afterMs = 0;
    CountWanted wanted;
    fields.String("category", category, true);
    fields.String("text", text, true);
    fields.Bool("never", never, false);
    fields.String("afterCategory", afterCategory, false);
    fields.String("afterText", afterText, false);
    fields.UInt("afterMs", afterMs, kMaxDWord, false);
    if (!fields.Ok() || !ReadCountWanted(fields, wanted)) return false;
    const bool after = fields.Has("afterMs");
    // The three fields are given together or not at all; with only some of them there would be no
    // line, or no time, to measure by.
    if (after != fields.Has("afterCategory") || after != fields.Has("afterText"))
        return fields.Fail("afterMs", "\"afterCategory\", \"afterText\" and \"afterMs\" go together");
    // An absent line cannot be counted or timed, so these mixes are refused while parsing rather
    // than ignored in the run.
    if (never && (after || fields.Has("count") || fields.Has("atLeast")))
        return fields.Fail("never", "a line expected absent has no count or time");
    step.expectation = true;
    step.description = std::string(never ? "expect no " : "expect ") + (never ? "" : wanted.Text() + " ") + category +
                       " line(s) with \"" + text + "\"" +
                       (after ? ", " + std::to_string(afterMs) + " ms after the first " + afterCategory + " line with \"" +
                                    afterText + "\""
                              : "");
    step.run = [=](StepContext& ctx) {
        // Brings the timeline up to date first. Tips, messages and sounds recorded since the last
        // trace would otherwise be missing from the search, and a "never" step could pass wrongly.
        TraceInvitations(ctx.timeline);
        // A local copy, which also keeps pFirst and pAnchor pointing at valid lines until the step
        // has built its result.
        const std::vector<CTimeline::Line> lines = ctx.timeline.Lines();
        std::size_t n = 0;
        const CTimeline::Line* pFirst = nullptr;
        const CTimeline::Line* pAnchor = nullptr;
        for (const CTimeline::Line& line : lines) {
            if (line.category == category && line.text.find(text) != std::string::npos) {
                if (pFirst == nullptr) pFirst = &line;
                ++n;
            }
            // The anchor is searched for on its own, not only before the first match, so the order
            // of the two in the timeline does not affect which lines are picked.
            if (after && pAnchor == nullptr && line.category == afterCategory &&
                line.text.find(afterText) != std::string::npos)
                pAnchor = &line;
        }
        StepResult r;
        r.passed = never ? n == 0 : wanted.Met(n);
        r.message = std::to_string(n) + " matching line(s)";
        if (after && !never) {
            // The time has to fit exactly: with the anchor at 100 ms and afterMs 50, the first
            // match must be at 150 ms. Later matches count towards the number but are not timed.
            const bool timed = pFirst != nullptr && pAnchor != nullptr && pFirst->atMs == pAnchor->atMs + afterMs;
            r.passed = r.passed && timed;
            // The null checks come first because the difference below reads both lines.
            r.message += pFirst == nullptr || pAnchor == nullptr
                             ? ", no line to time it by"
                             : ", " + std::to_string(pFirst->atMs - pAnchor->atMs) + " ms after the other";
        }
        return r;
    };
    return true;
}

}  // namespace

// Writes what the simulators have recorded since the last call to the timeline, one list after
// another. Lines from one call are therefore grouped by list, not by the order in which things
// happened across lists. Steps call it after acting and before searching, and calling it again
// with nothing new adds no line.
void TraceInvitations(CTimeline& timeline) {
    TellNew(keelson::sim::PassOnCalls(), g_told.passOns, [&](const keelson::sim::PassOnCall& call) {
        timeline.Add("route", Utf8(call.route) + " " + KeyOf(call.spRouteData) + ": " + Flags(call));
    });
    // A shown tip is told once, with the texts it has at this moment. If it was shown and closed
    // between two traces, its line ends in "(closed)".
    TellNew(tiller::sim::ShownTips(), g_told.shown, [&](const tiller::sim::ShownTip& tip) {
        timeline.Add("tip", "shown for " + Utf8(tip.key) + ": \"" + TextOf(tip.spFrame, L"LineOneText") + "\" \"" +
                                TextOf(tip.spFrame, L"LineTwoText") + "\" [" + TextOf(tip.spFrame, L"ignore") + "] [" +
                                TextOf(tip.spFrame, L"joinin") + "]" + (tip.bOpen ? "" : " (closed)"));
    });
    // Closing changes an entry already told instead of adding one, so TellNew cannot see it and
    // the closed tips are counted instead. With 1 told and 3 closed now, the line reports 2
    // closed.
    static std::size_t s_closedTold = 0;
    std::size_t closed = 0;
    for (const tiller::sim::ShownTip& tip : tiller::sim::ShownTips()) closed += tip.bOpen ? 0 : 1;
    // Fewer closed tips than were told means the list was reset. This static is not part of
    // g_told, so the constructor of CInviteServices does not clear it and this check has to.
    if (closed < s_closedTold) s_closedTold = 0;
    if (closed > s_closedTold) {
        timeline.Add("tip", std::to_string(closed - s_closedTold) + " tip(s) closed, " +
                                std::to_string(tiller::sim::OpenTips().size()) + " open");
        s_closedTold = closed;
    }
    TellNew(tiller::sim::WrittenMsgs(), g_told.written, [&](const tiller::sim::WrittenMsg& msg) {
        timeline.Add("message", "written into " + std::to_string(msg.dwUin) + ": \"" + Utf8(msg.text) + "\"");
    });
    TellNew(tiller::sim::SavedMsgs(), g_told.saved, [&](const tiller::sim::SavedMsg& msg) {
        timeline.Add("message", "saved in the " + Utf8(msg.kind) + " history of " + std::to_string(msg.dwUin) + ": \"" +
                                    Utf8(msg.text) + "\"");
    });
    TellNew(tiller::sim::MsgTips(), g_told.chatTips, [&](const tiller::sim::MsgTip& tip) {
        timeline.Add("message", "tip line in " + std::to_string(tip.dwUin) + ": \"" + Utf8(tip.text) + "\"");
    });
    TellNew(tiller::sim::ClearedChains(), g_told.cleared, [&](const tiller::sim::ChainKey& chain) {
        timeline.Add("chain", "cleared " + Utf8(chain.kind) + " " + Utf8(chain.subType) + " " + Utf8(chain.key));
    });
    TellNew(tiller::sim::DisposedMsgs(), g_told.disposed, [&](const tiller::sim::DisposedMsg& msg) {
        timeline.Add("chain", "disposed " + Utf8(msg.kind) + " " + Utf8(msg.subType) + " " + Utf8(msg.key));
    });
    TellNew(tiller::sim::PlayedSounds(), g_told.sounds,
            [&](DWORD dwSound) { timeline.Add("sound", "sound " + std::to_string(dwSound)); });
    TellNew(tiller::sim::SentChatMsgs(), g_told.sent, [&](const tiller::sim::SentChatMsg& msg) {
        timeline.Add("message", "sent to " + std::to_string(msg.dwUin) + " (chat type " + std::to_string(msg.nChatType) +
                                    "): \"" + Utf8(msg.text) + "\"");
    });
    TellNew(vovido::sim::UrlWindows(), g_told.urlWindows, [&](const vovido::sim::UrlWindow& window) {
        timeline.Add("window", "URL window \"" + Utf8(window.title) + "\" " + std::to_string(window.nWidth) + " x " +
                                   std::to_string(window.nHeight) + ": " + Utf8(window.url));
    });
}

// Ties the kind a scenario step names to the function that parses it. CollectWorldUses in
// HostWorld.cpp also looks for the kind "group", so the two spellings have to agree.
void AddInviteSteps(CStepKinds& kinds) {
    kinds.Add("chat state", ParseChatState);
    kinds.Add("route invitation", ParseRouteInvitation);
    kinds.Add("click tip element", ParseClickTipElement);
    kinds.Add("expect timeline", ParseExpectTimeline);
    kinds.Add("group", ParseGroup);
    kinds.Add("member name", ParseMemberName);
    kinds.Add("expect brief text", ParseExpectBriefText);
    kinds.Add("server config", ParseServerConfig);
    kinds.Add("own privileges", ParseOwnPrivileges);
}

// --- services --------------------------------------------------------------------------------

struct CInviteServices::Listener : com::CComObjectRootEx, IReportExt {
    FOLIO_COM_MAP(Listener, IReportExt)
    CTimeline* pTimeline = nullptr;
    HRESULT STDMETHODCALLTYPE OnReport(LPCWSTR reportId) override {
        // The pointer is null before the constructor sets it and after Stop, so a report arriving
        // then is accepted but not written. A null report id is written as an empty one.
        if (pTimeline != nullptr) pTimeline->Add("report", "usage report " + Utf8(reportId != nullptr ? reportId : L""));
        return S_OK;
    }
};

// Sets the trace back to the start, registers the simulated services with the core under their
// interface ids, and last adds the listener that puts usage reports on the timeline. Both core and
// timeline are kept by reference or pointer, so they must outlive this object or at least its
// Stop.
CInviteServices::CInviteServices(CHostCore& core, CTimeline& timeline) : m_core(core) {
    g_told = Told{};
    // Naming the id along with registering it keeps the two lists from drifting apart when a
    // service is added.
    auto offer = [&core](REFGUID id, const char* name, IUnknown* pService) {
        core.NameGuid(id, name);
        core.RegisterService(id, pService);
    };
    offer(com::IidOf<IJMMsgChainService>(), "IJMMsgChainService", tiller::sim::NewMsgChainService());
    offer(com::IidOf<IJMTrackMsgService>(), "IJMTrackMsgService", tiller::sim::NewTrackMsgService());
    offer(com::IidOf<IJMPopupTipService>(), "IJMPopupTipService", tiller::sim::NewPopupTipService());
    offer(com::IidOf<IJMSoundService>(), "IJMSoundService", tiller::sim::NewSoundService());
    offer(com::IidOf<IMsgSettingService>(), "IMsgSettingService", keelson::sim::NewMsgSettingService());
    offer(com::IidOf<IMsgSettingValueService>(), "IMsgSettingValueService", keelson::sim::NewMsgSettingValueService());
    offer(com::IidOf<IPrivilegeService>(), "IPrivilegeService", keelson::sim::NewPrivilegeService());
    offer(com::IidOf<IDiscussCheckService>(), "IDiscussCheckService", keelson::sim::NewDiscussCheckService());
    offer(com::IidOf<IDiscussCodeCheckService>(), "IDiscussCodeCheckService",
          keelson::sim::NewDiscussCodeCheckService());
    offer(com::IidOf<ICscConfigMgr>(), "ICscConfigMgr", keelson::sim::NewCscConfigMgr());
    // What the invitation answers ask of the host.
    offer(com::IidOf<IAutoRefuseService>(), "IAutoRefuseService", keelson::sim::NewAutoRefuseService());
    offer(com::IidOf<IMobileOrbInfoService>(), "IMobileOrbInfoService", keelson::sim::NewMobileOrbInfoService());
    offer(com::IidOf<IJMChatMsgSender>(), "IJMChatMsgSender", tiller::sim::NewChatMsgSender());
    // Routes run the filters registered at the core.
    offer(com::IidOf<ILinkRouteMgr>(), "ILinkRouteMgr", keelson::sim::NewLinkRouteMgr(S_OK, &core));
    // Only the name is given here. The routing manager itself comes from the plug-in, and "route
    // invitation" asks the core for it.
    core.NameGuid(com::IidOf<IConfMsgRouteMgr>(), "IConfMsgRouteMgr");

    CJMComPtr<com::CComObjectNoLock<Listener>> spListener;
    // If the listener cannot be made, the services still stand and only usage reports are missing
    // from the timeline; m_spListener stays empty and Stop has nothing to undo.
    if (SUCCEEDED(com::MakeObject(spListener))) {
        spListener->pTimeline = &timeline;
        // A plain pointer, needed to reach pTimeline later. The reference in m_spListener is what
        // keeps the object alive once the local pointer is gone.
        m_pListener = spListener.p();
        m_spListener = spListener->GetUnknown();
        core.RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_spListener);
    }
}

CInviteServices::~CInviteServices() { Stop(); }

// Can be called more than once, and the destructor calls it again: the empty m_spListener marks
// that the work is done.
void CInviteServices::Stop() {
    if (!m_spListener) return;
    // Cut off first, while m_spListener still holds the object. Someone else may keep a reference
    // to the listener after this, and it must not write to a timeline that may be gone.
    m_pListener->pTimeline = nullptr;
    m_core.UnregisterExtension(com::IidOf<IReportExt>(), m_spListener);
    m_pListener = nullptr;
    m_spListener = nullptr;
}

}  // namespace host
