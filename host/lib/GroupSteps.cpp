/*
 * Steps that script the group server's join verdicts, make the own account join a group, and count
 * commands sent and cards shown. The parsers check the fields and leave all effects to closures
 * that run later. A verdict step has to run before the join request it answers, because the server
 * takes a verdict at the moment the request goes out. The two counting steps go through the whole
 * list their simulator returns, not just what came since the step before.
 */
#include "GroupSteps.h"

#include <cstdint>
#include <string>

#include "Broadcast.h"
#include "GroupServer.h"
#include "HostCore.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "calyx/GroupFingerSim.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "keelson/ContactUtil.h"
#include "keelson/CsProtoSenderSim.h"
#include "keelson/GroupCode.h"
#include "keelson/GroupEventExt.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/sim.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
constexpr std::uint64_t kMaxDelayMs = 60ull * 1000;
constexpr std::uint64_t kMaxCount = 1000000;
constexpr std::size_t kMaxTextBytes = 4096;

std::string NoCode(std::uint64_t uin) {
    return "group " + std::to_string(uin) + " has no code (a \"group\" step with \"code\")";
}

CGroupServer* Server(std::string& error) {
    CGroupServer* pServer = CGroupServer::Current();
    if (pServer == nullptr) error = "no group server";
    return pServer;
}

bool ParseJoinGroupVerdict(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t groupUin = 0, code = 0, status = 0, delayMs = 0;
    bool timeOut = false;
    JoinVerdict verdict;
    fields.UInt("group", groupUin, kMaxDWord, false);
    // The code is kept as 64 bits in the verdict, so the full range is allowed here, unlike for
    // group numbers.
    fields.UInt("code", code, UINT64_MAX, false);
    fields.UInt("status", status, kMaxDWord, false);
    fields.String("wording", verdict.wording, false);
    fields.UInt("delayMs", delayMs, kMaxDelayMs, false);
    fields.Bool("timeOut", timeOut, false);
    if (!fields.Ok()) return false;
    // Both fields fill the verdict's code, one through the contacts and one directly, so giving
    // both would leave it unclear which counts.
    if (fields.Has("group") && fields.Has("code")) return fields.Fail("code", "cannot stand with \"group\"");
    // A time-out sends no reply that could carry these fields. Their presence is refused, whatever
    // the value, so even "status": 0 is an error here.
    if (timeOut && (fields.Has("status") || fields.Has("wording") || fields.Has("group") || fields.Has("code")))
        return fields.Fail("timeOut", "stands alone (with \"delayMs\" at most)");
    // Counts UTF-8 bytes, not characters: 4096 bytes hold only 2048 letters of two bytes each.
    if (verdict.wording.size() > kMaxTextBytes) return fields.Fail("wording", "longer than " + std::to_string(kMaxTextBytes));
    verdict.bTimeOut = timeOut;
    verdict.dwStatus = static_cast<DWORD>(status);
    verdict.u64Code = code;
    // Without the field the 150 ms preset in JoinVerdict stays; a given 0 really means no delay.
    if (fields.Has("delayMs")) verdict.dwDelayMs = static_cast<DWORD>(delayMs);
    const bool byGroup = fields.Has("group");
    step.description = timeOut ? std::string("the next join request gets no answer")
                               : "the next join request gets verdict " + std::to_string(status);
    // Needs mutable because the closure fills in the code of its own verdict copy. The code is
    // looked up at run time, since an earlier step may set it only after this one was parsed.
    step.run = [verdict, byGroup, groupUin](StepContext&) mutable {
        std::string error;
        CGroupServer* pServer = Server(error);
        if (pServer == nullptr) return FailedStep(error);
        if (byGroup) {
            verdict.u64Code = Util::Group::GetGroupCodeByUin(static_cast<DWORD>(groupUin));
            // A group without a code fails the step before anything is queued, so no verdict with
            // code 0 is left behind for a later request.
            if (verdict.u64Code == 0) return FailedStep(NoCode(groupUin));
        }
        pServer->QueueVerdict(verdict);
        return StepResult{};
    };
    return true;
}

bool ParseGroupJoined(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0;
    if (!fields.UInt("uin", uin, kMaxDWord, true)) return false;
    step.description = "the own account joins group " + std::to_string(uin);
    step.run = [uin](StepContext& ctx) {
        const DWORD dwUin = static_cast<DWORD>(uin);
        // The event names the group by its code, not its number, so a group without one cannot be
        // announced and the contacts stay unchanged.
        const DWORD dwCode = Util::Group::GetGroupCodeByUin(dwUin);
        if (dwCode == 0) return FailedStep(NoCode(uin));
        // Existence and membership are set before the broadcast, so a listener that asks the
        // contacts from within OnGroupEvent already finds the group and the own account in it.
        keelson::sim::SetGroupExist(dwUin, true);
        keelson::sim::SetGroupMember(dwUin, Util::Contact::GetSelfUin(), false, false);
        const std::size_t told = Broadcast<IJMGroupEventExt>(&ctx.core, L"OnGroupEvent", [&](IJMGroupEventExt* pExt) {
            pExt->OnGroupEvent(EVENT_NEW_GROUP, dwCode, nullptr);
        });
        ctx.timeline.Add("host event", "EVENT_NEW_GROUP for group code " + std::to_string(dwCode) + " to " +
                                           std::to_string(told) + " listener(s)");
        StepResult r;
        // The step passes even with 0 listeners; the message shows how many were told.
        r.message = std::to_string(told) + " listener(s)";
        return r;
    };
    return true;
}

bool ParseExpectCommand(CJsonObject& fields, ScenarioStep& step) {
    std::string type;
    CountWanted wanted;
    fields.String("type", type, true);
    if (!ReadCountWanted(fields, wanted)) return false;
    const std::wstring typeName = hearth::Utf8ToWide(type);
    step.expectation = true;
    step.description = "expect " + wanted.Text() + " command(s) " + type;
    step.run = [=](StepContext&) {
        std::size_t n = 0;
        // The whole type name has to be equal, and a command counts whether it was answered or
        // not.
        for (const keelson::sim::CsProtoSend& send : keelson::sim::CsProtoSends()) n += send.typeName == typeName ? 1 : 0;
        StepResult r;
        r.passed = wanted.Met(n);
        r.message = std::to_string(n) + " matching command(s)";
        return r;
    };
    return true;
}

bool ParseExpectGroupCard(CJsonObject& fields, ScenarioStep& step) {
    std::string text;
    bool joinButton = false;
    // One card is expected by default; "count": 0 demands that no such card was shown.
    std::uint64_t count = 1;
    fields.String("text", text, true);
    // Leaving this out asks for a card without the button, so a card with the same text and a
    // button does not match.
    fields.Bool("joinButton", joinButton, false);
    fields.UInt("count", count, kMaxCount, false);
    if (!fields.Ok()) return false;
    const std::wstring wanted = hearth::Utf8ToWide(text);
    step.expectation = true;
    step.description = "expect " + std::to_string(count) + " group card(s) \"" + text + "\"" +
                       (joinButton ? " with the join button" : " without a join button");
    step.run = [=](StepContext&) {
        std::size_t n = 0;
        for (const CJMComPtr<IJMData>& spCard : calyx::sim::GroupCards()) {
            CJMStringW info;
            BOOL bButton = FALSE;
            Util::Data::GetJMDataStr(spCard, "JoinGAVInfo", info);
            spCard->GetBool("ShowJoinGroupBtn", &bButton);
            // A BOOL may hold any nonzero number for true. Comparing it with FALSE first gives a
            // plain bool, so a value of 5 still equals true.
            if (info.GetString() == wanted && (bButton != FALSE) == joinButton) ++n;
        }
        StepResult r;
        // The number has to be exact: two matching cards fail a step that expects one.
        r.passed = n == count;
        r.message = std::to_string(n) + " matching card(s) of " + std::to_string(calyx::sim::GroupCards().size());
        return r;
    };
    return true;
}

}  // namespace

void AddGroupSteps(CStepKinds& kinds) {
    kinds.Add("join group verdict", ParseJoinGroupVerdict);
    kinds.Add("group joined", ParseGroupJoined);
    kinds.Add("expect command", ParseExpectCommand);
    kinds.Add("expect group card", ParseExpectGroupCard);
}

}  // namespace host
