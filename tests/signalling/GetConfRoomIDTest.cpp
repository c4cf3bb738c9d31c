// The room-id job: one query of the audio/video library by the session kind, one result.
#include "signalling/GetConfRoomID.h"

#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "calyx/CsJobSim.h"
#include "hearth/DataUtil.h"

namespace {

using folio::test::CResultRecorder;

class GetConfRoomIDTest : public folio::testkit::HostFixture {
protected:
    GetConfRoomIDTest() { calyx::sim::ClearCsRequests(); }
    ~GetConfRoomIDTest() override {
        calyx::sim::SetCsServer(nullptr);
        calyx::sim::ClearCsRequests();
    }
    CResultRecorder recorder;
};

TEST_F(GetConfRoomIDTest, EachSessionKindAsksItsQueryAndTheAnswerIsDelivered) {
    struct Case {
        DWORD dwSessionType;
        const char* op;
    } cases[] = {{1, "QueryRoomID_Discuss"}, {2, "QueryRoomID_Buddy"}, {3, "QueryRoomID_Group"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        calyx::sim::ClearCsRequests();
        recorder.results.clear();
        // The account goes as its low 32 bits.
        CGetConfRoomID::Get(7, c.dwSessionType, 8, 0x100004E22ull, recorder.Sink());
        const auto requests = calyx::sim::CsRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].job, "InfoCs0x30_0x31");
        EXPECT_EQ(requests[0].op, c.op);
        EXPECT_EQ(requests[0].dwUin, 20002u);
        EXPECT_EQ(requests[0].dwRelationType, 8u);
        RunUntilIdle();
        EXPECT_TRUE(recorder.results.empty());
        CJMComPtr<IJMData> spReply = Util::Data::NewData();
        spReply->SetInt("nRetCode", 0);
        spReply->SetDWord("dwRoomID", 70002);
        ASSERT_TRUE(calyx::sim::DeliverCsReply(requests[0].dwKey, -2, spReply));
        RunUntilIdle();
        EXPECT_EQ(recorder.results,
                  std::vector<std::string>{"OnGetConfRoomID(0, 4294987298, " + std::to_string(c.dwSessionType) + ", 70002)"});
    }
}

TEST_F(GetConfRoomIDTest, AFailedOrEmptyAnswerStillDeliversSuccessWithNoRoom) {
    CGetConfRoomID::Get(1, 2, 8, 20002, recorder.Sink());
    ASSERT_TRUE(calyx::sim::DeliverCsReply(calyx::sim::CsRequests()[0].dwKey, -5, nullptr));
    RunUntilIdle();
    EXPECT_EQ(recorder.results, std::vector<std::string>{"OnGetConfRoomID(0, 20002, 2, 0)"});
    EXPECT_TRUE(HasLog(L"Calyx|CGetConfRoomID", L"dwRoomID[0], nQueryResult[-5], nRetCode[-999]"));
}

TEST_F(GetConfRoomIDTest, AQueryNotAskedDeliversOne) {
    CGetConfRoomID::Get(1, 0, 8, 20002, recorder.Sink());
    EXPECT_TRUE(calyx::sim::CsRequests().empty());
    RunUntilIdle();
    EXPECT_EQ(recorder.results, std::vector<std::string>{"OnGetConfRoomID(1, 20002, 0, 0)"});

    recorder.results.clear();
    calyx::sim::SetCsServer([](const calyx::sim::CsRequest&) {
        calyx::sim::CsAnswer answer;
        answer.bSend = false;
        return answer;
    });
    CGetConfRoomID::Get(2, 3, 10, 30003, recorder.Sink());
    RunUntilIdle();
    EXPECT_EQ(recorder.results, std::vector<std::string>{"OnGetConfRoomID(1, 30003, 3, 0)"});
}

}  // namespace
