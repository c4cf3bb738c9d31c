/*
 * Turns the JSON of the scheduled-conference steps into actions. Each parser reads and checks its
 * fields first, then stores a closure holding copies, so running a step no longer needs the JSON.
 * The acting steps change the simulated discussions, add to the current CScheduleServer's bookings
 * or call the plug-in's listeners; the expectations look at the recorded state once, as they run,
 * and do not wait for it to change. A booking fails without a current server, while the command
 * check counts no requests then.
 */
#include "ScheduleSteps.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Broadcast.h"
#include "DataText.h"
#include "HostCore.h"
#include "IJMConferenceEventExt.h"
#include "ScheduleServer.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "hearth/TimeUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/CscConfig.h"
#include "keelson/DiscussSim.h"
#include "keelson/LoginFlowExt.h"
#include "keelson/MsgRouteSim.h"
#include "keelson/sim.h"
#include "tiller/ChatSessionServiceSim.h"

namespace host {

namespace {

// The largest value a DWORD holds; reads bounded by it can be cast without loss.
constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
// 366 days in seconds, 31622400, allowed both before and after now.
constexpr std::int64_t kMaxOffset = 366ll * 24 * 3600;
constexpr std::size_t kMaxMembers = 200;

// Called while a step runs, not while it is parsed, so offsets count from the moment of the step.
DWORD Now() { return static_cast<DWORD>(Util::Time::GetRegulatedTime()); }

// Starts from the caller's value so that a default such as a count of 1 can stand when an optional
// field is absent. out is written only after a successful read.
bool ReadDWord(CJsonObject& fields, const char* name, DWORD& out, bool required) {
    std::uint64_t value = out;
    if (!fields.UInt(name, value, kMaxDWord, required)) return false;
    out = static_cast<DWORD>(value);
    return true;
}

// "startIn" and "endIn": seconds from the step's time.
bool ReadWindow(CJsonObject& fields, std::int64_t& startIn, std::int64_t& endIn) {
    // Both fields are read before the check, so one bad field does not keep the other from being
    // read.
    fields.Int("startIn", startIn, -kMaxOffset, kMaxOffset, true);
    fields.Int("endIn", endIn, -kMaxOffset, kMaxOffset, true);
    if (!fields.Ok()) return false;
    // Equal offsets pass: 600 and 600 make a window of no length, 600 and 599 are refused.
    if (endIn < startIn) return fields.Fail("endIn", "must not be before startIn");
    return true;
}


bool ParseLoginDone(CJsonObject& fields, ScenarioStep& step) {
    bool first = true;
    if (!fields.Bool("first", first, false)) return false;
    step.description = std::string("login done") + (first ? " (the first of the process)" : "");
    step.run = [=](StepContext& ctx) {
        // The number of listeners only goes into the message; having none does not fail the step.
        const std::size_t told = Broadcast<IJMPostLoginFlowExt>(
            &ctx.core, L"OnFinalLoginOK", [&](IJMPostLoginFlowExt* p) { p->OnFinalLoginOK(first ? TRUE : FALSE); });
        StepResult r;
        r.message = std::to_string(told) + " post-login listener(s)";
        return r;
    };
    return true;
}

bool ParseDiscussion(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwUin = 0;
    std::string name = "Discussion", selfName;
    bool scheduled = true;
    const Json::Value* members = nullptr;
    std::uint64_t confState = 0;
    // The results of these reads are ignored on purpose: errors gather in fields and the one Ok()
    // below catches them.
    ReadDWord(fields, "uin", dwUin, true);
    fields.UInt("confState", confState, 2, false);
    fields.String("name", name, false);
    fields.String("selfName", selfName, false);
    fields.Bool("scheduled", scheduled, false);
    fields.Array("members", members, true);
    // Must come before members is used, which stays null unless the array was read.
    if (!fields.Ok()) return false;
    if (dwUin == 0) return fields.Fail("uin", "must not be 0");
    // Tells an absent field from a 0: "confState": 0 is handed to the discussion, while no field
    // leaves DiscussInfo's own default in place.
    const bool withConfState = fields.Has("confState");
    if (members->size() > kMaxMembers) return fields.Fail("members", "more than " + std::to_string(kMaxMembers));
    std::vector<DWORD> accounts;
    for (const Json::Value& m : *members) {
        // The range is checked before the cast; 4294967296 would otherwise become account 0.
        if (!m.isUInt64() || m.asUInt64() == 0 || m.asUInt64() > kMaxDWord)
            return fields.Fail("members", "expected accounts from 1 to " + std::to_string(kMaxDWord));
        accounts.push_back(static_cast<DWORD>(m.asUInt64()));
    }
    step.description = "discussion " + std::to_string(dwUin) + " \"" + name + "\" with " +
                       std::to_string(accounts.size()) + " member(s)";
    // Holds the converted accounts rather than members, which points into the step's JSON.
    step.run = [=](StepContext&) {
        keelson::sim::DiscussInfo info;
        info.name = hearth::Utf8ToWide(name);
        info.confSysAttr = scheduled ? 1 : 0;
        if (withConfState) info.confState = static_cast<INT>(confState);
        keelson::sim::SetDiscussInfo(dwUin, info);
        keelson::sim::SetDiscussMembers(dwUin, accounts);
        keelson::sim::SetDiscussExist(dwUin, true);
        // The host's group helpers name it too (the invitation tip's title).
        keelson::sim::SetDiscussName(dwUin, info.name);
        // Without a selfName the own account's shown name in the discussion is left as it is.
        if (!selfName.empty())
            keelson::sim::SetDiscussMemShowName(dwUin, Util::Contact::GetSelfUin(), hearth::Utf8ToWide(selfName));
        return StepResult{};
    };
    return true;
}

bool ParseBooking(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwConf = 0, dwOwner = 0;
    std::int64_t startIn = 0, endIn = 0;
    ReadDWord(fields, "discussion", dwConf, true);
    ReadDWord(fields, "owner", dwOwner, true);
    // Comes after the other reads because its Ok() check covers their errors too.
    if (!ReadWindow(fields, startIn, endIn)) return false;
    step.description = "booking of discussion " + std::to_string(dwConf) + " by " + std::to_string(dwOwner) + " from " +
                       std::to_string(startIn) + " s to " + std::to_string(endIn) + " s from now";
    step.run = [=](StepContext&) {
        StepResult r;
        // Looked up when the step runs, so the server need not exist yet when the scenario is
        // parsed.
        CScheduleServer* pServer = CScheduleServer::Current();
        if (pServer == nullptr) {
            r.passed = false;
            r.message = "no scheduled-conference server";
            return r;
        }
        // One clock reading serves both ends, which keeps the length exact. The sums are 64-bit
        // signed, so negative offsets work: with now at 1000000, startIn -60 and endIn 3600 give
        // 999940 and 1003600.
        const DWORD dwNow = Now();
        pServer->AddBooking({dwConf, static_cast<DWORD>(dwNow + startIn), static_cast<DWORD>(dwNow + endIn), dwOwner});
        return r;
    };
    return true;
}

bool ParseConfSysMsg(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwConf = 0, dwOwner = 0, dwSub = 1;
    std::int64_t startIn = 0, endIn = 0;
    ReadDWord(fields, "discussion", dwConf, true);
    ReadDWord(fields, "owner", dwOwner, true);
    ReadDWord(fields, "subCommand", dwSub, false);
    if (!ReadWindow(fields, startIn, endIn)) return false;
    // The message carries the sub-command in one byte; 256 would be cut to 0.
    if (dwSub > 0xFF) return fields.Fail("subCommand", "must be at most 255");
    step.description = "conference system message " + std::to_string(dwSub) + " of discussion " + std::to_string(dwConf);
    step.run = [=](StepContext& ctx) {
        const DWORD dwNow = Now();
        CJMComPtr<IJMData> spMsg = Util::Data::NewData();
        spMsg->SetDWord("dwConfUin", dwConf);
        spMsg->SetDWord("dwCmdUin", dwOwner);
        spMsg->SetDWord("dwCmdTime", dwNow);
        spMsg->SetByte("cSubCmd", static_cast<BYTE>(dwSub));
        spMsg->SetDWord("dwConfStartTime", static_cast<DWORD>(dwNow + startIn));
        spMsg->SetDWord("dwConfEndTime", static_cast<DWORD>(dwNow + endIn));
        // The owner goes in twice, here and as dwCmdUin.
        spMsg->SetDWord("dwReserved1", dwOwner);
        spMsg->SetDWord("dwReserved2", 0);
        // Keeps the result of the last listener called, and stays S_OK when there is none. It is
        // shown in the message but does not decide whether the step passes.
        HRESULT hr = S_OK;
        const std::size_t told = Broadcast<IJMConferenceEventExt>(
            &ctx.core, L"OnNotifyConfSysMsg", [&](IJMConferenceEventExt* p) { hr = p->OnNotifyConfSysMsg(spMsg); });
        StepResult r;
        r.message = std::to_string(told) + " listener(s): " + HresultText(hr);
        return r;
    };
    return true;
}

bool ParseExpectScheduleCommand(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwOp = 0, dwConf = 0, dwCount = 1;
    ReadDWord(fields, "op", dwOp, true);
    ReadDWord(fields, "discussion", dwConf, false);
    ReadDWord(fields, "count", dwCount, false);
    if (!fields.Ok()) return false;
    // Goes by the field's presence, not its value: without it requests of every discussion count,
    // and an explicit 0 matches only requests whose conference id is 0.
    const bool anyConf = !fields.Has("discussion");
    step.expectation = true;
    step.description = "expect " + std::to_string(dwCount) + " 0x394 request(s) of op " + std::to_string(dwOp) +
                       (anyConf ? std::string() : " for discussion " + std::to_string(dwConf));
    step.run = [=](StepContext&) {
        StepResult r;
        CScheduleServer* pServer = CScheduleServer::Current();
        // Stays 0 without a server, so the step then passes only if a count of 0 is wanted.
        std::size_t count = 0;
        if (pServer != nullptr)
            for (const ScheduleRequest& req : pServer->Requests())
                if (req.dwOpType == dwOp && (anyConf || req.dwConfId == dwConf)) ++count;
        // The count must be exact and covers all requests since the server was constructed, not
        // those since the last step: after two list requests, a count of 1 fails.
        r.passed = count == dwCount;
        r.message = std::to_string(count) + " received";
        return r;
    };
    return true;
}

bool ParseExpectOwnStatus(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwStatus = 0;
    if (!ReadDWord(fields, "status", dwStatus, true)) return false;
    step.expectation = true;
    step.description = "expect the own status " + std::to_string(dwStatus);
    step.run = [=](StepContext&) {
        StepResult r;
        // Read once, at the moment the step runs; a status that changes later is not seen.
        const DWORD dwNow = Util::Contact::GetStatus(Util::Contact::GetSelfUin());
        r.passed = dwNow == dwStatus;
        r.message = "the status is " + std::to_string(dwNow);
        return r;
    };
    return true;
}

bool ParseExpectSentMessage(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwConf = 0;
    std::string text;
    ReadDWord(fields, "discussion", dwConf, true);
    fields.String("text", text, true);
    if (!fields.Ok()) return false;
    step.expectation = true;
    step.description = "expect the message \"" + text + "\" sent to discussion " + std::to_string(dwConf);
    step.run = [=](StepContext&) {
        StepResult r;
        std::size_t sent = 0;
        r.passed = false;
        for (const tiller::sim::SentMsg& msg : tiller::sim::SentMsgs()) {
            if (msg.dwDiscussUin != dwConf) continue;
            // Counts every message to the discussion, matching or not, so a failed step shows
            // whether nothing was sent or only something else.
            ++sent;
            // One message is enough, but its whole text must be equal, compared as UTF-8, and its
            // send must have succeeded.
            if (hearth::WideToUtf8(msg.text) == text && SUCCEEDED(msg.hr)) r.passed = true;
        }
        r.message = std::to_string(sent) + " message(s) sent to it";
        return r;
    };
    return true;
}

}  // namespace

// The names are the kinds a scenario file uses; adding one that is already there replaces its
// parser.
void AddScheduleSteps(CStepKinds& kinds) {
    kinds.Add("login done", ParseLoginDone);
    kinds.Add("discussion", ParseDiscussion);
    kinds.Add("booking", ParseBooking);
    kinds.Add("conference system message", ParseConfSysMsg);
    kinds.Add("expect schedule command", ParseExpectScheduleCommand);
    kinds.Add("expect own status", ParseExpectOwnStatus);
    kinds.Add("expect sent message", ParseExpectSentMessage);
}

}  // namespace host
