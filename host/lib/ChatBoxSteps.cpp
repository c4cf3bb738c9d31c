/*
 * Drives the simulated discussion pages, member list and chat sidebar from a scenario. The parsers
 * only read fields and build lambdas; the member list and the sidebar are looked up by name when a
 * step runs, so their windows must be open by then, or the step fails. Setting counts also
 * notifies the sidebar listeners, and painting turns the lines recorded by the simulation into
 * timeline entries.
 */
#include "ChatBoxSteps.h"

#include <cstdio>
#include <string>

#include "HostCore.h"
#include "Timeline.h"
#include "JsonObject.h"
#include "Scenario.h"
#include "ScenarioSteps.h"
#include "hearth/NumberText.h"
#include "hearth/StrConv.h"
#include "tiller/DiscussPageMgrSim.h"
#include "vovido/DiscSidebarExt.h"
#include "zk/LinePainterSim.h"
#include "zk/sim.h"

namespace host {

namespace {

constexpr DWORD kPaintMessage = 922;
constexpr DWORD kDrawTarget = 1;

std::string RectText(const RECT& rc) {
    return "{" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " + std::to_string(rc.right) + ", " +
           std::to_string(rc.bottom) + "}";
}

bool ParseDiscussionPage(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0;
    bool exists = true;
    if (!fields.UInt("discussion", uin, 0xFFFFFFFF, true)) return false;
    fields.Bool("exists", exists, false);
    step.description = std::string("discussion page of ") + std::to_string(uin) + (exists ? " exists" : " is gone");
    step.run = [uin, exists](StepContext&) {
        // The page is keyed by the account written as text, so 12345 is looked up as "12345".
        tiller::sim::SetDiscussPage(L"discuss", std::to_wstring(uin), exists);
        return StepResult{};
    };
    return true;
}

bool ParseMemberListCounts(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, members = 0, joined = 0;
    // The bounds keep all three values within 32 bits, so the casts to DWORD lose nothing.
    if (!fields.UInt("discussion", uin, 0xFFFFFFFF, true) || !fields.UInt("members", members, 0xFFFFFFFF, true) ||
        !fields.UInt("joined", joined, 0xFFFFFFFF, true))
        return false;
    step.description = "member list of " + std::to_string(uin) + ": " + std::to_string(joined) + " of " +
                       std::to_string(members) + " in the conference";
    step.run = [uin, members, joined](StepContext& ctx) {
        StepResult r;
        CJMComPtr<IZKElement> spList = zk::sim::FindInOpenWindows(L"DiscussMemList");
        if (!spList || !zk::sim::SetMemberListCounts(spList, static_cast<DWORD>(members), static_cast<DWORD>(joined))) {
            r.passed = false;
            r.message = "no member list \"DiscussMemList\" in an open window";
            return r;
        }
        // Listeners are told only after the list holds the new counts, so one that reads the list
        // during the call sees them. Registrations that do not answer the interface are skipped.
        for (const RegistrationInfo& info : ctx.core.Registrations(com::IidOf<IYKDiscSidebarExt>()))
            if (CJMComPtr<IYKDiscSidebarExt> spExt = com::QueryTo<IYKDiscSidebarExt>(info.listener.p()))
                spExt->OnMemCountUpdate(static_cast<DWORD>(uin), nullptr);
        return r;
    };
    return true;
}

bool ParsePaintChatSidebar(CJsonObject& fields, ScenarioStep& step) {
    step.description = "paint the chat sidebar's chat tab";
    (void)fields;
    step.run = [](StepContext& ctx) {
        StepResult r;
        CJMComPtr<IZKElement> spDock = zk::sim::FindInOpenWindows(L"ChatAreaDockPanel");
        CJMComPtr<IZKElement> spTab;
        // The element to paint is the dock panel's parent, so it is reached through the panel.
        if (spDock) spDock->GetParent(&spTab);
        CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(spTab.p());
        if (!spMessages) {
            r.passed = false;
            r.message = "the chat is nowhere to paint";
            return r;
        }
        // Emptied right before painting, since lines left from an earlier paint would be reported
        // as part of this one.
        zk::sim::ClearPaintedLines();
        tagZKMessage msg;
        msg.dwMsg = kPaintMessage;
        msg.dwWParam = kDrawTarget;
        BOOL bHandled = FALSE;
        // The lines are read straight after this call, so only what is painted within it is
        // reported. The handled flag is not consulted, and a paint that records no line still
        // passes.
        spMessages->SendMessage(&msg, 0, 0, &bHandled);
        for (const zk::sim::PaintedLine& line : zk::sim::PaintedLines()) {
            // The prefix, eight digits and the terminator take 11 of the 16 characters; colour
            // 0xFF00 prints as 0x0000FF00.
            char szColor[16];
            std::snprintf(szColor, sizeof szColor, "0x%08X", static_cast<unsigned>(line.dwColor));
            ctx.timeline.Add("painted", "line " + RectText(line.line) + " colour " + szColor);
        }
        return r;
    };
    return true;
}

}  // namespace

void AddChatBoxSteps(CStepKinds& kinds) {
    kinds.Add("discussion page", ParseDiscussionPage);
    kinds.Add("member list counts", ParseMemberListCounts);
    kinds.Add("paint chat sidebar", ParsePaintChatSidebar);
}

}  // namespace host
