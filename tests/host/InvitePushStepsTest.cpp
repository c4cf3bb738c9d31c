// The scenario steps of room invitations, the host's switches and login time, and the
// application server's answers to the invitation's room-id query and application information.
#include <gtest/gtest.h>

#include <string>

#include "AppServer.h"
#include "HostFixture.h"
#include "ScenarioSteps.h"
#include "StepKit.h"
#include "base/CoreUtil.h"
#include "hearth/TimeSim.h"
#include "hearth/TimeUtil.h"
#include "keelson/AutoRefuseSim.h"
#include "keelson/UserSettings.h"
#include "keelson/sim.h"

namespace {

using folio::testkit::Request;

// Parses and runs the steps for invitations, switches and login time, and puts requests to the
// application server directly. The switches, the login time and the server's chat rooms are set
// through functions that belong to no fixture object, so they would outlive a test. The destructor
// clears them, and each test starts from an empty state.
class InvitePushStepsTest : public folio::testkit::HostFixture {
protected:
    ~InvitePushStepsTest() override {
        // The core lets go of its services before the state behind them is reset.
        Core().Shutdown();
        keelson::sim::Reset();
        hearth::sim::SetLoginServerTime(0);
        host::CAppServer::ClearChatRooms();
    }
    host::StepResult Run(const std::string& json) {
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(m_kinds, json, context);
    }
    // Reads the step without running it and returns the message, so a bad step leaves the host
    // untouched.
    std::string ParseError(const std::string& json) { return folio::testkit::StepError(m_kinds, json); }
    host::CStepKinds m_kinds;
};

TEST_F(InvitePushStepsTest, RefusesBadFields) {
    // Some rules depend on another field: the inviter is demanded for chat type 1, while the chat
    // type 0 rows leave it out and are refused for other reasons.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"kind": "invitation push", "uin": 5, "chatType": 2, "roomId": 1})", "chatType: 0 (buddy), 1 (group)"},
        {R"({"kind": "invitation push", "uin": 0, "chatType": 0, "roomId": 1})", "uin: must not be 0"},
        {R"({"kind": "invitation push", "uin": 5, "chatType": 1, "roomId": 1})", "inviter: needed"},
        {R"({"kind": "invitation push", "uin": 5, "chatType": 0})", "roomId: missing"},
        {R"({"kind": "invitation push", "uin": 5, "chatType": 0, "roomId": 1, "mediaKind": 256})", "mediaKind"},
        {R"({"kind": "terminal sync push"})", "operation: missing"},
        {R"({"kind": "auto refuse", "on": true})", "switch: missing"},
        {R"({"kind": "login time"})", "secondsAgo: missing"},
    };
    for (const auto& [json, fragment] : cases) {
        const std::string error = ParseError(json);
        EXPECT_NE(error.find(fragment), std::string::npos) << json << " gave: " << error;
    }
}

TEST_F(InvitePushStepsTest, TheSwitchesAndTheLoginTimeOfTheUser) {
    // The step runs before the service is registered, yet the service made on the next line
    // reports switch 5 as on. The setting is thus kept outside the service object. Leaving out
    // "on" means true.
    EXPECT_TRUE(Run(R"({"kind": "auto refuse", "switch": 5})").passed);
    Core().RegisterService(com::IidOf<IAutoRefuseService>(), keelson::sim::NewAutoRefuseService());
    EXPECT_EQ(QueryAutoRefuseSetting(5), 1u);
    EXPECT_EQ(QueryAutoRefuseSetting(6), 0u);
    EXPECT_TRUE(Run(R"({"kind": "auto refuse", "switch": 5, "on": false})").passed);
    EXPECT_EQ(QueryAutoRefuseSetting(5), 0u);

    EXPECT_TRUE(Run(R"({"kind": "login time", "secondsAgo": 30})").passed);
    // With a regulated time of 1000 the login time would be 970. The clock must read the same here
    // as it did when the step ran.
    EXPECT_EQ(Util::Time::GetLoginServerTime(), static_cast<DWORD>(Util::Time::GetRegulatedTime()) - 30);
}

TEST_F(InvitePushStepsTest, TheApplicationServerAnswersFromTheChatRoomsItKnows) {
    // This one entry serves both requests below: the room-id query gives back room 70004, and the
    // fetch gives back that room with application type 2.
    host::CAppServer::SetChatRoom(1, 40004, 70004, 2);
    calyx::sim::CsRequest query = Request("InfoCs0x30_0x31", "QueryRoomID_Discuss", 40004);
    query.dwRelationType = 1;
    calyx::sim::CsAnswer answer = host::CAppServer::Answer(query, {});
    ASSERT_TRUE(answer.bReply);
    // The result is -2 although the room is found, so the room id is judged by the reply and not
    // by this number.
    EXPECT_EQ(answer.nResult, -2);
    DWORD dwRoomID = 0;
    ASSERT_TRUE(answer.spReply);
    answer.spReply->GetDWord("dwRoomID", &dwRoomID);
    EXPECT_EQ(dwRoomID, 70004u);
    // The same number as a buddy: a chat the server does not know has no room.
    query.op = "QueryRoomID_Buddy";
    answer = host::CAppServer::Answer(query, {});
    // Starting from 99 shows that the 0 was written by the read and is not left over from before.
    dwRoomID = 99;
    answer.spReply->GetDWord("dwRoomID", &dwRoomID);
    EXPECT_EQ(dwRoomID, 0u);

    calyx::sim::CsRequest fetch = Request("AppCs0x360", "FetchAppInfo", 40004);
    fetch.nChatType = 3;
    answer = host::CAppServer::Answer(fetch, {});
    ASSERT_TRUE(answer.spReply);
    DWORD dwUin = 0, dwAppType = 0, dwCount = 0;
    // Starts at -1, so the 3 checked below must have come from the reply.
    INT nChatType = -1;
    CJMComPtr<IJMArray> spInfos;
    CJMComPtr<IJMData> spInfo;
    answer.spReply->GetDWord("dwUin", &dwUin);
    answer.spReply->GetInt("nChatType", &nChatType);
    ASSERT_EQ(answer.spReply->GetArray("arAppInfo", &spInfos), S_OK);
    spInfos->GetCount(&dwCount);
    ASSERT_EQ(dwCount, 1u);
    spInfos->GetData(0, &spInfo);
    spInfo->GetDWord("dwAppType", &dwAppType);
    spInfo->GetDWord("dwRoomID", &dwRoomID);
    EXPECT_EQ(dwUin, 40004u);
    EXPECT_EQ(nChatType, 3);
    EXPECT_EQ(dwAppType, 2u);
    EXPECT_EQ(dwRoomID, 70004u);
    EXPECT_EQ(host::CAppServer::Describe(fetch), "AppCs0x360 FetchAppInfo uin 40004 chat type 3");

    // With room 0 and application type 0 the chat counts as having no application: the reply still
    // holds the array, but with no entries.
    host::CAppServer::SetChatRoom(1, 40004, 0, 0);
    answer = host::CAppServer::Answer(fetch, {});
    // Drops the array of the earlier answer, so that the count below is taken from the new one.
    spInfos = nullptr;
    ASSERT_EQ(answer.spReply->GetArray("arAppInfo", &spInfos), S_OK);
    spInfos->GetCount(&dwCount);
    EXPECT_EQ(dwCount, 0u);

    calyx::sim::CsRequest refuse = Request("AppCs0x97_0x98", "RefuseInviteC2C", 20002);
    refuse.dwRoomID = 70002;
    // The request is just put into words, not answered. Its room id appears in the text, while the
    // fetch described above set none and shows none.
    EXPECT_EQ(host::CAppServer::Describe(refuse), "AppCs0x97_0x98 RefuseInviteC2C uin 20002 (0, 0) room 70002 (embedded command 2)");
}

}  // namespace
