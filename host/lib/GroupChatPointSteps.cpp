/*
 * Adds steps that raise a group chat's sidebar and toolbar points, and one that checks that the
 * points answered by running components were raised. The first three follow one path: read the
 * fields, refuse group 0, build the arguments, broadcast, fail when nobody listened, otherwise put
 * the outcome in the message and the timeline. Of these only the information-frame step can carry
 * an expectation. The last step judges what has happened up to then, so it belongs at the end of a
 * scenario.
 */
#include "GroupChatPointSteps.h"

#include <cstdint>
#include <string>

#include "Broadcast.h"
#include "DataText.h"
#include "HostCore.h"
#include "JsonObject.h"
#include "PointCheck.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "vovido/GroupChatExt.h"
#include "zk/sim.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;

std::string Yes(BOOL b) { return b ? "yes" : "no"; }

// Reads the group and also settles the verdict on the fields read so far, so callers read their
// own fields first and need no Ok test of their own. dwGroup is written only on success.
bool ReadGroup(CJsonObject& fields, DWORD& dwGroup) {
    std::uint64_t uin = 0;
    fields.UInt("uin", uin, kMaxDWord, true);
    if (!fields.Ok()) return false;
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    dwGroup = static_cast<DWORD>(uin);
    return true;
}

StepResult NoListener(StepResult r, const std::string& point) {
    r.passed = false;
    r.message = "no listener at " + point;
    return r;
}

bool ParseSidebarTab(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwGroup = 0;
    std::string tab;
    fields.String("tab", tab, true);
    if (!ReadGroup(fields, dwGroup)) return false;
    if (tab.empty()) return fields.Fail("tab", "must not be empty");
    step.description = "pick the tab \"" + tab + "\" of group " + std::to_string(dwGroup) + "'s sidebar";
    step.run = [dwGroup, tab](StepContext& ctx) {
        const std::wstring name = hearth::Utf8ToWide(tab);
        // The sidebar and its button are made anew at each run, apart from any open chat; the
        // button, named after the tab, reaches the listeners through the bag. The group number
        // goes into the texts only.
        CJMComPtr<IZKElement> spSidebar = zk::sim::NewElement(L"GroupSidebar");
        CJMComPtr<IZKElement> spButton = zk::sim::NewElement(name.c_str(), spSidebar);
        CJMComPtr<IJMData> spData = Util::Data::NewData();
        if (spData) spData->SetPtr("pTabButton", spButton);
        const std::size_t n = Broadcast<IChatFrameSidebarAVPanelExt>(
            &ctx.core, L"OnGroupSidebarTabChange",
            [&](IChatFrameSidebarAVPanelExt* p) { p->OnGroupSidebarTabChange(1, spSidebar, spData); });
        StepResult r;
        if (n == 0) return NoListener(r, "IChatFrameSidebarAVPanelExt");
        r.message = std::to_string(n) + " listener(s)";
        ctx.timeline.Add("sidebar", "group " + std::to_string(dwGroup) + ": tab \"" + tab + "\" picked, " + r.message);
        return r;
    };
    return true;
}

bool ParseInfoFrame(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwGroup = 0;
    bool hidden = false;
    fields.Bool("hidden", hidden, false);
    if (!ReadGroup(fields, dwGroup)) return false;
    // An explicit "hidden": false expects the frame to be shown, while leaving the key out only
    // asks and reports.
    const bool expect = fields.Has("hidden");
    step.expectation = expect;
    step.description = "ask whether group " + std::to_string(dwGroup) + "'s sidebar hides its information frame" +
                       (expect ? std::string(", expecting ") + (hidden ? "hidden" : "shown") : "");
    step.run = [dwGroup, expect, hidden](StepContext& ctx) {
        // Both start as FALSE, so listeners that write nothing amount to "shown". bSecond is
        // reported but not compared.
        BOOL bHide = FALSE, bSecond = FALSE;
        const std::size_t n = Broadcast<IChatFrameSidebarAVPanelExt>(
            &ctx.core, L"OnQueryInfoFrameHidden",
            [&](IChatFrameSidebarAVPanelExt* p) { p->OnQueryInfoFrameHidden(1, dwGroup, &bHide, &bSecond); });
        StepResult r;
        if (n == 0) return NoListener(r, "IChatFrameSidebarAVPanelExt");
        r.message = "hidden " + Yes(bHide) + ", second " + Yes(bSecond);
        ctx.timeline.Add("sidebar", "group " + std::to_string(dwGroup) + ": information frame " + r.message);
        // A BOOL may hold any nonzero value for true, so it is reduced to a bool before the
        // comparison.
        if (expect && (bHide != FALSE) != hidden) r.passed = false;
        return r;
    };
    return true;
}

bool ParseToolbarLocalMode(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwGroup = 0;
    std::uint64_t event = 0;
    fields.UInt("event", event, 4, true);
    if (!ReadGroup(fields, dwGroup)) return false;
    // The read above is given just the upper limit 4, hence the separate test for 0.
    if (event == 0) return fields.Fail("event", "must be from 1 to 4");
    step.description = "group " + std::to_string(dwGroup) + "'s toolbar: dynamic tab event " + std::to_string(event);
    step.run = [dwGroup, event](StepContext& ctx) {
        CJMComPtr<IJMData> spData = Util::Data::NewData();
        if (spData) spData->SetDWord("dwGroupUin", dwGroup);
        const std::size_t n = Broadcast<IAppGroupToolbarCtrlEvtExt>(
            &ctx.core, L"OnDymicBtnLocalModeEvt", [&](IAppGroupToolbarCtrlEvtExt* p) {
                // The bag travels as an integer, which holds no reference; spData keeps it alive
                // until the broadcast ends, and the message below describes it afterwards, with
                // anything a listener wrote into it.
                p->OnDymicBtnLocalModeEvt(static_cast<INT>(event), dwGroup, reinterpret_cast<DWORD_PTR>(spData.p()));
            });
        StepResult r;
        if (n == 0) return NoListener(r, "IAppGroupToolbarCtrlEvtExt");
        r.message = std::to_string(n) + " listener(s), bag " + DescribeData(spData);
        ctx.timeline.Add("toolbar", "group " + std::to_string(dwGroup) + ": dynamic tab event " +
                                        std::to_string(event) + ", " + r.message);
        return r;
    };
    return true;
}

bool ParseExpectPointsRaised(CJsonObject& fields, ScenarioStep& step) {
    if (!fields.Ok()) return false;
    step.expectation = true;
    step.description = "expect every point a running component answers raised, or listed with its reason";
    step.run = [](StepContext& ctx) {
        // The folders lie under a root set at build time. A new source folder must be added to the
        // list for its GUIDs to be handed to the check.
        const std::string root = FOLIO_SOURCE_DIR;
        std::vector<std::string> folders;
        for (const char* f : {"include", "platform", "base", "signalling", "core", "entries", "logic", "window",
                              "screenshare", "documents", "module"})
            folders.push_back(root + "/" + f);
        const PointCheck check = CheckAnsweredPoints(ctx.core, GuidsInSources(folders), PointsWithoutOccasion());
        for (const std::string& line : check.answered) ctx.timeline.Add("points", line);
        StepResult r;
        // At least one answered point is required, else a run with no components would pass with
        // nothing checked.
        r.passed = check.problems.empty() && !check.answered.empty();
        if (check.answered.empty()) r.message = "no running component answers any point";
        for (const std::string& p : check.problems) r.message += (r.message.empty() ? "" : "; ") + p;
        if (r.passed) r.message = std::to_string(check.answered.size()) + " answered point(s)";
        return r;
    };
    return true;
}

}  // namespace

void AddGroupChatPointSteps(CStepKinds& kinds) {
    kinds.Add("group sidebar tab", ParseSidebarTab);
    kinds.Add("group info frame", ParseInfoFrame);
    kinds.Add("group toolbar local mode", ParseToolbarLocalMode);
    kinds.Add("expect answered points raised", ParseExpectPointsRaised);
}

}  // namespace host
