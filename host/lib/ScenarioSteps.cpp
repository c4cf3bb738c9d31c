/*
 * Registers the step kinds by name and parses the basic ones: the wait and the expectations on log
 * records, registrations and components. A parser runs when the scenario is loaded; it reads the
 * step's fields, refuses wrong ones, and leaves a description and an action in the step. The
 * action runs later on the loop, so it captures the values it needs by copy and reaches the host
 * only through the StepContext it is given.
 */
#include "ScenarioSteps.h"
#include "ToolbarSteps.h"
#include "VideoAreaSteps.h"

#include <cstdio>
#include <cstdlib>

#include "BuddySteps.h"
#include "ConfServiceSteps.h"
#include "DataText.h"
#include "AreaChooserSteps.h"
#include "DesktopSteps.h"
#include "DiscussionSteps.h"
#include "ChatBoxSteps.h"
#include "ElementSteps.h"
#include "GroupSteps.h"
#include "GroupAppSteps.h"
#include "GroupChatPointSteps.h"
#include "GroupEntrySteps.h"
#include "HostCore.h"
#include "HostEventSteps.h"
#include "InviteSteps.h"
#include "LinkSteps.h"
#include "LogicEventSteps.h"
#include "FolioShareSteps.h"
#include "MemberViewSteps.h"
#include "ShareFrameSteps.h"
#include "MeetingSteps.h"
#include "MemberRows.h"
#include "LogCapture.h"
#include "PanelSteps.h"
#include "PhoneMemberSteps.h"
#include "PushSteps.h"
#include "StatisticsSteps.h"
#include "RichMediaSteps.h"
#include "RoomInfoStep.h"
#include "ScheduleSteps.h"
#include "SidebarSteps.h"
#include "SessionSteps.h"
#include "SidebarItemSteps.h"
#include "ChatSteps.h"
#include "ProfileGuideSteps.h"
#include "QuickbarSteps.h"
#include "SnapshotSteps.h"
#include "SpeedTestSteps.h"
#include "DocShareServices.h"
#include "OuterPluginSteps.h"
#include "PresentationHelper.h"
#include "hearth/StrConv.h"

namespace host {

namespace {

// One hour for a single wait; a longer pause takes several steps or an "at".
constexpr std::uint64_t kMaxWaitMs = 60ull * 60 * 1000;
constexpr std::uint64_t kMaxCount = 1000000;

// The action does not sleep. It returns at once with the time in waitMs, and the runner posts the
// next step with that delay, so the loop goes on serving the plug-in meanwhile.
bool ParseWait(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t ms = 0;
    if (!fields.UInt("ms", ms, kMaxWaitMs, true)) return false;
    step.description = "wait " + std::to_string(ms) + " ms";
    step.run = [ms](StepContext&) {
        StepResult r;
        r.waitMs = ms;
        return r;
    };
    return true;
}

// Reads the filters into a LogQuery and the wanted outcome beside it. With neither "atLeast" nor
// "never" given, one matching record is enough.
bool ParseExpectLog(CJsonObject& fields, ScenarioStep& step) {
    std::string tag, text, channel;
    std::uint64_t atLeast = 1, minLevel = 0;
    bool never = false;
    fields.String("tag", tag, false);
    fields.String("text", text, false);
    fields.String("channel", channel, false);
    fields.UInt("minLevel", minLevel, 100, false);
    fields.UInt("atLeast", atLeast, kMaxCount, false);
    fields.Bool("never", never, false);
    if (!fields.Ok()) return false;
    // Has looks at whether the field is there, not at its value, so "never": false beside
    // "atLeast" is refused too.
    if (fields.Has("atLeast") && fields.Has("never")) return fields.Fail("never", "cannot stand with \"atLeast\"");
    // A channel alone is not enough to match by. minLevel is tested with Has because its default 0
    // can also be written out: "minLevel": 0 passes this check.
    if (tag.empty() && text.empty() && !fields.Has("minLevel"))
        return fields.Fail("", "needs \"tag\", \"text\" or \"minLevel\" to match records by");
    LogQuery query;
    query.tag = hearth::Utf8ToWide(tag);
    query.fragment = hearth::Utf8ToWide(text);
    query.minLevel = static_cast<INT>(minLevel);
    if (channel == "av")
        query.channel = LogQuery::Channel::AV;
    else if (channel == "plain")
        query.channel = LogQuery::Channel::Plain;
    else if (!channel.empty())
        return fields.Fail("channel", "expected \"av\" or \"plain\", got \"" + channel + "\"");

    step.expectation = true;
    step.description = (never ? "expect no log record: " : "expect log record (at least " + std::to_string(atLeast) +
                                                                "): ") +
                       query.Describe();
    step.run = [query, never, atLeast](StepContext& ctx) {
        // The records are counted once, when the step runs; a later one is not waited for, so a
        // scenario must leave time for it with a "wait" or an "at". With "atLeast": 2 and one
        // record the step fails and says "1 matching record(s)".
        const std::size_t n = ctx.logs.Count(query);
        StepResult r;
        r.passed = never ? n == 0 : n >= atLeast;
        r.message = std::to_string(n) + " matching record(s)";
        return r;
    };
    return true;
}

// Compares the number of registrations at an extension point, when the step runs, with an exact
// count or a lower bound.
bool ParseExpectRegistrations(CJsonObject& fields, ScenarioStep& step) {
    GUID point{};
    std::uint64_t count = 0, atLeast = 0;
    fields.Guid("point", point, true);
    fields.UInt("count", count, kMaxCount, false);
    fields.UInt("atLeast", atLeast, kMaxCount, false);
    if (!fields.Ok()) return false;
    const bool exact = fields.Has("count");
    // Both sides are true when both fields are given and false when neither is, so equality
    // catches both mistakes in one test. "count": 0 is a valid wish: it expects no registration at
    // all.
    if (exact == fields.Has("atLeast")) return fields.Fail("", "needs exactly one of \"count\" and \"atLeast\"");
    const std::uint64_t wanted = exact ? count : atLeast;
    step.expectation = true;
    step.run = [point, exact, wanted](StepContext& ctx) {
        const std::size_t n = ctx.core.RegistrationCount(point);
        StepResult r;
        r.passed = exact ? n == wanted : n >= wanted;
        r.message = std::to_string(n) + " registration(s) at " + ctx.core.Describe(point);
        return r;
    };
    // No host core is at hand while parsing, so this text carries the plain GUID; the result's
    // message, made when the step runs, uses the core's description.
    step.description = std::string("expect ") + (exact ? "" : "at least ") + std::to_string(wanted) +
                       " registration(s) at " + GuidText(point);
    return true;
}

// Without "exists" the component is expected to be there.
bool ParseExpectComponent(CJsonObject& fields, ScenarioStep& step) {
    GUID clsid{};
    bool exists = true;
    fields.Guid("classId", clsid, true);
    fields.Bool("exists", exists, false);
    if (!fields.Ok()) return false;
    step.expectation = true;
    step.description = std::string(exists ? "expect component " : "expect no component ") + GuidText(clsid);
    step.run = [clsid, exists](StepContext& ctx) {
        const ComponentState state = ctx.core.StateOf(clsid);
        const bool running = state == ComponentState::Running;
        StepResult r;
        // Only the Running state counts as existing. With "exists": false the step therefore
        // passes in whatever other state the component is, not just when it was never made; the
        // message names the state found.
        r.passed = exists == running;
        r.message = ctx.core.Describe(clsid) + " is " + ComponentStateText(state);
        return r;
    };
    return true;
}

}  // namespace

// The helpers get this object while its constructor still runs. That works because m_kinds, a
// member, is complete before the body starts. The order of the calls has no effect on which parser
// a name gets, as a name can be added only once.
CStepKinds::CStepKinds() {
    Add("wait", ParseWait);
    Add("expect log", ParseExpectLog);
    Add("expect registrations", ParseExpectRegistrations);
    Add("expect component", ParseExpectComponent);
    Add("room brief text", ParseRoomBriefText);
    Add("expect mutex key", ParseExpectMutexKey);
    Add("stop with sessions", ParseStopWithSessions);
    Add("start session", ParseStartSession);
    Add("expect session", ParseExpectSession);
    Add("room member", ParseRoomMember);
    Add("end session", ParseEndSession);
    Add("room mutes all", ParseRoomMutesAll);
    Add("room right results", ParseRoomRightResults);
    Add("expect audio calls", ParseExpectAudioCalls);
    AddHostEventSteps(*this);
    AddPanelSteps(*this);
    AddElementSteps(*this);
    AddChatBoxSteps(*this);
    AddLinkSteps(*this);
    AddGroupSteps(*this);
    AddPushSteps(*this);
    AddInviteSteps(*this);
    AddPhoneMemberSteps(*this);
    AddSpeedTestSteps(*this);
    AddDocShareSteps(*this);
    AddOuterPluginSteps(*this);
    AddPresentationHelperSteps(*this);
    AddScheduleSteps(*this);
    AddGroupEntrySteps(*this);
    AddGroupAppSteps(*this);
    AddRichMediaSteps(*this);
    AddSidebarItemSteps(*this);
    AddDiscussionSteps(*this);
    AddSnapshotSteps(*this);
    AddChatSteps(*this);
    AddQuickbarSteps(*this);
    AddBuddySteps(*this);
    AddStatisticsSteps(*this);
    AddToolbarSteps(*this);
    AddVideoAreaSteps(*this);
    AddSidebarSteps(*this);
    AddGroupChatPointSteps(*this);
    AddMeetingSteps(*this);
    AddMemberRowSteps(*this);
    AddLogicEventSteps(*this);
    AddDesktopSteps(*this);
    AddAreaChooserSteps(*this);
    AddShareFrameSteps(*this);
    AddMemberViewSteps(*this);
    AddFolioShareSteps(*this);
    AddProfileGuideSteps(*this);
}

void CStepKinds::Add(const std::string& kind, StepParser parser) {
    // Two files naming one kind would silently shadow each other's steps.
    if (!m_kinds.emplace(kind, std::move(parser)).second) {
        // Kinds are added in the constructor, so a name used twice ends the process as soon as a
        // CStepKinds is made, whatever scenario is to be read.
        std::fprintf(stderr, "folio-host: step kind \"%s\" is added twice\n", kind.c_str());
        std::abort();
    }
}

// The pointer leads into the registry, so it may be used only while this object lives. It is null
// for a name that was not added, which ParseScenario answers with an error listing the known
// names.
const StepParser* CStepKinds::Find(const std::string& kind) const {
    auto it = m_kinds.find(kind);
    return it == m_kinds.end() ? nullptr : &it->second;
}

// waitMs stays 0, so after such a result the runner posts the next step without delay.
StepResult FailedStep(std::string message) {
    StepResult r;
    r.passed = false;
    r.message = std::move(message);
    return r;
}

// Gives "3" for an exact 3 and "at least 3" otherwise, to be put into a longer sentence.
std::string CountWanted::Text() const { return (exact ? "" : "at least ") + std::to_string(number); }

// Unlike the registrations step, this accepts a step with neither field and then wants at least 1.
// "count": 0 wants exactly none, while "atLeast": 0 is met by any number. On false, out is left as
// it was.
bool ReadCountWanted(CJsonObject& fields, CountWanted& out) {
    std::uint64_t count = 0, atLeast = 1;
    fields.UInt("count", count, kMaxCount, false);
    fields.UInt("atLeast", atLeast, kMaxCount, false);
    if (!fields.Ok()) return false;
    if (fields.Has("count") && fields.Has("atLeast")) return fields.Fail("count", "cannot stand with \"atLeast\"");
    // Decided by the field's presence, since a count of 0 is also what the variable holds when the
    // field is missing.
    out.exact = fields.Has("count");
    out.number = out.exact ? count : atLeast;
    return true;
}

std::vector<std::string> CStepKinds::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, parser] : m_kinds) names.push_back(name);
    return names;
}

}  // namespace host
