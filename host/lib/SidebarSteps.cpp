/*
 * Plays two things that happen around a group chat: its sidebar asks for the conference marquee,
 * and new members join the group. The marquee step goes from the open chat window to the frame in
 * it, then from the conference service to the group's session and its sidebar logic, and hands the
 * frame to that logic. The member step first changes the simulated group and then broadcasts the
 * change to the listeners. Both parsers check their fields up front and leave the work to a
 * closure that is run later.
 */
#include "SidebarSteps.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Broadcast.h"
#include "ConfLogic.h"
#include "DataText.h"
#include "HostCore.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "keelson/GroupEventExt.h"
#include "keelson/HostMgrsSim.h"
#include "tiller/sim.h"
#include "zk/sim.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
// A group has two numbers here: 3 as the session type when the conference service is asked for its
// session, and 1 as the chat type when its window is looked up.
constexpr DWORD kSessionGroup = 3;
constexpr INT kGroupChat = 1;
constexpr INT kEventMemberChangeDetail = 29;
// The frame of the group chat's sidebar that holds the conference marquee.
constexpr const wchar_t* kMarqueeFrame = L"SidebarConfFrame";

bool ParseSidebarMarquee(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0;
    bool shown = true;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.Bool("shown", shown, false);
    if (!fields.Ok()) return false;
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    // The step checks something only if "shown" is written in the scenario. Its default of true is
    // not an expectation by itself.
    step.expectation = fields.Has("shown");
    step.description = "the sidebar of group " + std::to_string(uin) + " asks for the conference marquee" +
                       (step.expectation ? (shown ? ", expecting it shown" : ", expecting it hidden") : "");
    // A local copy, so that the closure takes the plain value and not the step that will hold the
    // closure.
    const bool expectation = step.expectation;
    step.run = [uin, shown, expectation](StepContext& ctx) {
        const DWORD dwUin = static_cast<DWORD>(uin);
        CJMComPtr<IZKWin> spWin = tiller::sim::ChatWindow(dwUin, kGroupChat);
        CJMComPtr<IZKElement> spFrame = spWin ? zk::sim::FindElement(spWin, kMarqueeFrame) : nullptr;
        // A null frame covers both cases, a chat that is not open and a window without that frame.
        // This and the failures below fail the step even when nothing is expected of the marquee.
        if (!spFrame) return FailedStep("the chat of group " + std::to_string(uin) + " is not open");
        CJMComPtr<IConfService> spService;
        CJMComPtr<IConfSession> spSession;
        // Each answer is checked twice, by its code and for a null pointer, since a call may
        // succeed and deliver nothing.
        if (FAILED(ctx.core.GetService(com::IidOf<IConfService>(), spService.ppv())) || !spService ||
            FAILED(spService->GetSession(dwUin, kSessionGroup, &spSession)) || !spSession)
            return FailedStep("no session of group " + std::to_string(uin));
        CJMComPtr<IUnknown> spUnknown;
        CJMComPtr<IConfSidebarLogic> spLogic;
        if (FAILED(spSession->GetLogic(com::IidOf<IConfSidebarLogic>(), &spUnknown)) || !spUnknown ||
            !(spLogic = com::QueryTo<IConfSidebarLogic>(spUnknown.p())))
            return FailedStep("the session has no sidebar logic");
        CJMComPtr<IZKControl> spControl;
        const HRESULT hr = spLogic->GetSidebar(spFrame, &spControl);
        // The marquee counts as shown only if the call succeeds and also delivers a control. A
        // success code with no control is hidden, and so is a failure.
        const bool isShown = SUCCEEDED(hr) && spControl;
        ctx.timeline.Add("sidebar", "marquee of group " + std::to_string(uin) + ": " +
                                        (isShown ? "shown" : "hidden") + " (" + HresultText(hr) + ")");
        StepResult r;
        // Without an expectation the step passes whatever the answer was. With "shown": false and
        // no control delivered, both sides are false and it passes too; with a control delivered
        // it fails.
        r.passed = !expectation || isShown == shown;
        r.message = std::string(isShown ? "shown" : "hidden") + ", GetSidebar returned " + HresultText(hr);
        return r;
    };
    return true;
}

bool ParseGroupMembersAdded(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t group = 0;
    const Json::Value* pUins = nullptr;
    fields.UInt("group", group, kMaxDWord, true);
    fields.Array("uins", pUins, true);
    if (!fields.Ok()) return false;
    if (group == 0) return fields.Fail("group", "must not be 0");
    std::vector<DWORD> uins;
    for (const Json::Value& value : *pUins) {
        // The type is tested first, so that asUInt64 is not called on a text or a negative number.
        // The range is tested before the cast: 4294967296 would otherwise be cut to account 0.
        if (!value.isUInt64() || value.asUInt64() == 0 || value.asUInt64() > kMaxDWord)
            return fields.Fail("uins", "holds account numbers from 1 to 4294967295");
        uins.push_back(static_cast<DWORD>(value.asUInt64()));
    }
    std::string list;
    // Puts a separator before each entry but the first, so 5 and 7 become "5, 7". An empty array
    // is accepted and gives an empty list.
    for (DWORD dwUin : uins) list += (list.empty() ? "" : ", ") + std::to_string(dwUin);
    step.description = "group " + std::to_string(group) + " gets the member(s) " + list;
    step.run = [group, uins, list](StepContext& ctx) {
        const DWORD dwGroup = static_cast<DWORD>(group);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        CJMComPtr<IJMArray> spNew;
        if (!spBag || !Util::Data::CreateJMArray(&spNew) || !spNew) return FailedStep("no bag");
        for (DWORD dwUin : uins) {
            // The members are entered before the broadcast, so a listener that looks the group up
            // while it handles the event already finds them there.
            keelson::sim::SetGroupMember(dwGroup, dwUin, false, false);
            spNew->AddDWord(dwUin);
        }
        spBag->SetArray("arrNewUin", spNew);
        // Each listener is handed the same bag, not a copy of its own. The result is the number of
        // listeners, which is reported and not compared with anything, as the step has no
        // expectation.
        const std::size_t told = Broadcast<IJMGroupEventExt>(&ctx.core, L"OnGroupEvent", [&](IJMGroupEventExt* pExt) {
            pExt->OnGroupEvent(kEventMemberChangeDetail, dwGroup, spBag);
        });
        ctx.timeline.Add("host event", "EVENT_MEMBER_CHANGE_DETAIL of group " + std::to_string(group) + " with " + list +
                                           " to " + std::to_string(told) + " listener(s)");
        StepResult r;
        r.message = std::to_string(told) + " listener(s)";
        return r;
    };
    return true;
}

}  // namespace

void AddSidebarSteps(CStepKinds& kinds) {
    kinds.Add("sidebar marquee", ParseSidebarMarquee);
    kinds.Add("group members added", ParseGroupMembersAdded);
}

}  // namespace host
