// The scenario steps of the invitation routing and the timeline lines of what it did.
#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "InviteSteps.h"
#include "ScenarioSteps.h"
#include "StepKit.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/CscConfig.h"
#include "keelson/LinkServiceSim.h"
#include "keelson/MsgRouteSim.h"
#include "keelson/sim.h"
#include "tiller/MsgRouteSim.h"
#include "tiller/ChatSession.h"
#include "tiller/MsgTip.h"
#include "tiller/MsgTipSim.h"
#include "tiller/sim.h"

namespace {

// Runs the steps that set up chats, groups and server configuration and that check the timeline,
// and makes routing records by hand to see them told there. The simulated services keep their
// records outside the fixture, so the destructor clears them once the core is down. Routing
// records reach the timeline through TraceInvitations, which has to run before a step can expect
// them.
class InviteStepsTest : public folio::testkit::HostFixture {
protected:
    // The core goes first, so that nothing it still holds can write new records after the
    // clearing.
    ~InviteStepsTest() override {
        Core().Shutdown();
        tiller::sim::Reset();
        tiller::sim::ClearMsgTips();
        keelson::sim::Reset();
        keelson::sim::ClearLinkRecords();
    }
    host::StepResult Run(const std::string& json) {
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(m_kinds, json, context);
    }
    std::string ParseError(const std::string& json) { return folio::testkit::StepError(m_kinds, json); }
    // The category must match exactly, the text just has to contain the fragment.
    bool TimelineHas(const std::string& category, const std::string& fragment) {
        for (const auto& line : Timeline().Lines())
            if (line.category == category && line.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    host::CStepKinds m_kinds;
};

TEST_F(InviteStepsTest, RefusesBadFields) {
    // Several rows break a rule between fields and not a single field: an administrator who is not
    // a member, a time with no line to measure from, and "never" together with a count.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"kind": "chat state", "uin": 0, "chatType": 1})", "uin: must not be 0"},
        {R"({"kind": "chat state", "uin": 5, "chatType": 4})", "chatType"},
        {R"({"kind": "route invitation", "uin": 5, "chatType": 1, "authType": 1})", "inviter: missing"},
        {R"({"kind": "route invitation", "uin": 5, "chatType": 1, "authType": 1, "inviter": 2, "startType": 256})",
         "startType"},
        {R"({"kind": "click tip element", "uin": 5, "name": ""})", "name: must not be empty"},
        {R"({"kind": "expect timeline", "category": "tip"})", "text: missing"},
        {R"({"kind": "group", "uin": 0})", "uin: must not be 0"},
        {R"({"kind": "group", "uin": 5, "admin": true})", "member: an administrator or creator is a member"},
        {R"({"kind": "expect timeline", "category": "a", "text": "b", "afterMs": 5})", "go together"},
        {R"({"kind": "expect timeline", "category": "a", "text": "b", "never": true, "count": 1})", "never"},
        {R"({"kind": "server config", "appId": 2, "fileId": 19})", "content: give the file's content"},
    };
    for (const auto& [json, fragment] : cases) {
        const std::string error = ParseError(json);
        EXPECT_NE(error.find(fragment), std::string::npos) << json << " gave: " << error;
    }
}

TEST_F(InviteStepsTest, AServerConfigurationFileFromTheScenario) {
    EXPECT_TRUE(Run(R"({"kind": "server config", "appId": 2, "fileId": 19, "content": "<C/>"})").passed);
    // The manager is created after the step and still finds the file, so the step stores it where
    // each manager made this way can see it.
    CJMComPtr<ICscConfigMgr> spConfig = com::QueryTo<ICscConfigMgr>(keelson::sim::NewCscConfigMgr().p());
    CJMComPtr<IJMData> spRaw;
    CJMComPtr<IJMBuffer> spContent;
    ASSERT_EQ(spConfig->GetRawData(2, 19, &spRaw), S_OK);
    ASSERT_EQ(spRaw->GetBuffer("CommonServerConfig_bufContent", &spContent), S_OK);
    // The content is a buffer with a length and need not end in a zero, so the string is built
    // from both pointer and size.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(spContent->GetData()), spContent->GetSize()), "<C/>");
    spRaw = nullptr;
    // S_FALSE is a success code in COM, so SUCCEEDED would not tell a missing file from a found
    // one. The result has to be compared with S_OK or S_FALSE itself.
    EXPECT_EQ(spConfig->GetRawData(2, 18, &spRaw), S_FALSE);
    EXPECT_TRUE(Run(R"({"kind": "server config", "appId": 2, "fileId": 19, "remove": true})").passed);
    // After the removal the file looks like number 18, which was never there: S_FALSE and no data.
    EXPECT_EQ(spConfig->GetRawData(2, 19, &spRaw), S_FALSE);
    EXPECT_FALSE(spRaw);
}

TEST_F(InviteStepsTest, ChatStateAndWhatTheRoutingDidOnTheTimeline) {
    // The step does not say that the chat is open, yet it is open afterwards, as the next two
    // checks show.
    EXPECT_TRUE(Run(R"({"kind": "chat state", "uin": 20002, "chatType": 0, "minimised": true})").passed);
    EXPECT_TRUE(Util::ChatSession::IsChatSessionOpen(20002, 0));
    EXPECT_TRUE(TimelineHas("chat", "chat 20002 (chat type 0): open, minimised"));

    // The stored message and spData below carry the same key, 30003, and that number names the
    // chat in the route line.
    tiller::sim::StoreMsg(L"group", L"ConfInvite", L"30003");
    Util::ChatSession::WriteMsgTipInChatSession(20002, 0, 1, L"ended", 0);
    CJMComPtr<IJMData> spBehavior = Util::Data::NewData();
    spBehavior->SetBool("bMsgBehavior_ShowTip", TRUE);
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    spData->SetString("key", L"30003");
    // This manager is used directly and is not registered with the core, which is why the "route
    // invitation" step at the end of the test finds none.
    CJMComPtr<ILinkRouteMgr> spMgr = com::QueryTo<ILinkRouteMgr>(keelson::sim::NewLinkRouteMgr().p());
    CJMBSTR bsRoute(L"group");
    spMgr->PassOn(bsRoute, spData, spBehavior);
    host::TraceInvitations(Timeline());
    EXPECT_TRUE(TimelineHas("route", "group 30003: tip"));
    EXPECT_TRUE(TimelineHas("message", "tip line in 20002: \"ended\""));
    // The count is taken between two calls, so an equal count afterwards means the second call
    // added nothing.
    const std::size_t lines = Timeline().Lines().size();
    host::TraceInvitations(Timeline());
    EXPECT_EQ(Timeline().Lines().size(), lines) << "each record is told once";

    EXPECT_TRUE(Run(R"({"kind": "expect timeline", "category": "route", "text": "30003"})").passed);
    // The same search as in the step before, but "never" turns the verdict round: the line is
    // there, so the step fails.
    EXPECT_FALSE(Run(R"({"kind": "expect timeline", "category": "route", "text": "30003", "never": true})").passed);
    EXPECT_FALSE(Run(R"({"kind": "click tip element", "uin": 30003, "name": "ignore"})").passed) << "no tip open";
    EXPECT_FALSE(Run(R"({"kind": "route invitation", "uin": 30003, "chatType": 1, "authType": 1, "inviter": 5})").passed)
        << "no routing manager in this host";
}

// Counted and timed expectations: the first matching line must come the given time after the
// first line of the other kind.
TEST_F(InviteStepsTest, TimelineCountsAndTimes) {
    // The first line is added at the start and the two messages after the clock has moved by 1000
    // ms, so the distance to measure is exactly 1000.
    Timeline().Start();
    Timeline().Add("appserver", "InviteUser_Conference room 7");
    Advance(1000);
    Timeline().Add("message", "written into 30001: \"notice\"");
    Timeline().Add("message", "written into 30001: \"notice\"");
    // The middle part of the JSON is shared. Each step below puts its own count in front and its
    // own afterMs behind.
    const char* timed =
        R"("category": "message", "text": "notice", "afterCategory": "appserver", "afterText": "InviteUser")";
    // Both count and time are exact. Two messages at 1000 ms satisfy this step, while a count of 1
    // or a time of 999 makes the next ones fail.
    EXPECT_TRUE(Run(std::string(R"({"kind": "expect timeline", "count": 2, )") + timed + R"(, "afterMs": 1000})").passed);
    EXPECT_FALSE(Run(std::string(R"({"kind": "expect timeline", "count": 1, )") + timed + R"(, "afterMs": 1000})").passed);
    EXPECT_FALSE(Run(std::string(R"({"kind": "expect timeline", )") + timed + R"(, "afterMs": 999})").passed);
    EXPECT_FALSE(Run(R"({"kind": "expect timeline", "category": "message", "text": "notice", "afterCategory": "x",
                         "afterText": "y", "afterMs": 0})")
                     .passed)
        << "no line to time it by";
}

}  // namespace
