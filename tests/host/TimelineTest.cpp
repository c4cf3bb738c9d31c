// What the timeline prints in each mode; every line is kept whatever it prints.
#include <gtest/gtest.h>

#include <sstream>

#include "LogCapture.h"
#include "Timeline.h"

namespace {

using host::CTimeline;
using host::TimelineMode;
using Weight = CTimeline::Weight;
using Phase = CTimeline::Phase;

// Two lines of each weight in each phase: a, b in the set-up; c, d in the run; e, f in the teardown.
std::string Play(TimelineMode mode, std::size_t& kept) {
    std::ostringstream out;
    CTimeline timeline(&out, mode);
    timeline.Add("load", "a-event");
    timeline.Add("log", "b-warning", Weight::Notable);
    timeline.Add("log", "b-detail", Weight::Detail);
    timeline.EnterPhase(Phase::Run);
    timeline.Add("step", "c-event");
    timeline.Add("log", "d-warning", Weight::Notable);
    timeline.Add("log", "d-detail", Weight::Detail);
    timeline.EnterPhase(Phase::TearDown);
    timeline.Add("unregister", "e-event");
    timeline.Add("unregister", "e-event2");
    timeline.Add("log", "f-detail", Weight::Detail);
    timeline.Finish();
    timeline.Add("late", "after the finish");
    kept = timeline.Lines().size();
    return out.str();
}

TEST(Timeline, EachModePrintsItsShareAndKeepsEveryLine) {
    struct Case {
        TimelineMode mode;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    } cases[] = {
        {TimelineMode::Verbose,
         {"a-event", "b-warning", "b-detail", "c-event", "d-warning", "d-detail", "e-event", "f-detail"},
         {"set-up ", "teardown "}},
        {TimelineMode::Normal,
         {"b-warning", "c-event", "d-warning",
          "set-up     2 line(s) in ", "(load 1, log 1); --verbose prints them",
          "teardown   3 line(s) in ", "(unregister 2, log 1); --verbose prints them"},
         {"a-event", "b-detail", "d-detail", "e-event", "f-detail"}},
        {TimelineMode::Quiet, {}, {"a-event", "b-warning", "c-event", "set-up", "teardown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        std::size_t kept = 0;
        const std::string out = Play(c.mode, kept);
        EXPECT_EQ(kept, 10u) << "every line is kept for the expectations";
        for (const char* s : c.shown) EXPECT_NE(out.find(s), std::string::npos) << s << "\n" << out;
        for (const char* s : c.hidden) EXPECT_EQ(out.find(s), std::string::npos) << s << "\n" << out;
    }
    std::size_t kept = 0;
    const std::string normal = Play(TimelineMode::Normal, kept);
    EXPECT_LT(normal.find("b-warning"), normal.find("set-up "));
    EXPECT_LT(normal.find("set-up "), normal.find("c-event"));
    EXPECT_LT(normal.find("d-warning"), normal.find("teardown "));
}

TEST(Timeline, WarningsOfThePluginAreMarkedOrSaySomethingFailed) {
    struct Case {
        INT level;
        const wchar_t* text;
        bool warning;
    } cases[] = {
        {2, L"*** SendCSCmd0x394 | dwOptType=3", true},
        {2, L"  ***StartSession", true},
        {2, L"UpdateSettings_Read, Read Registry Failed", true},
        {3, L"AppRequest, \u7533\u8bf7\u5931\u8d25", true},
        {1, L"plain text", true},
        {2, L"StartConfQueryLoop | m_dwQueryLoopInterval=30000", false},
        {3, L"SessionState[1] * 2", false},
    };
    for (const Case& c : cases) {
        host::LogEntry entry;
        entry.level = c.level;
        entry.text = c.text;
        EXPECT_EQ(host::CLogCapture::IsWarning(entry), c.warning) << host::CLogCapture::Format(entry);
    }
}

}  // namespace
