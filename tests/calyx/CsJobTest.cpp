// The application-server command jobs over the library's command channel.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HostFixture.h"
#include "calyx/AppCs0x01_0x02.h"
#include "calyx/AppCs0x05_0x06.h"
#include "calyx/AppCs0xC1_0xC2.h"
#include "calyx/CsJobSim.h"
#include "hearth/DataUtil.h"

namespace {

using calyx::sim::CsRequest;

// Sends requests through the command jobs into a simulated channel that records them, and steers
// the replies either one at a time by cookie or through a server function. Replies travel over the
// fixture's loop, so a test has to advance the time or run the loop before it can see one. The
// callback keeps what arrived, while the recorded state of a request tells what became of it on
// the channel's side.
struct Reply {
    LONG nResult;
    DWORD dwKey;
    bool bHasReply;
};

class CRecordingCallback : public com::CComObjectRootEx, public IJMCallbackKey {
public:
    FOLIO_COM_MAP(CRecordingCallback, IJMCallbackKey)
    std::vector<Reply> replies;
    // Runs inside the callback, while the reply is still being delivered, so a test can delete the
    // job at that very moment.
    std::function<void()> onReply;
    HRESULT STDMETHODCALLTYPE OnCallback(LONG nResult, DWORD dwKey, IJMData* pReply) override {
        // Only the presence of the data is kept, so the record holds no reference to it. It is
        // written before the hook runs and is complete whatever the hook does.
        replies.push_back({nResult, dwKey, pReply != nullptr});
        if (onReply) onReply();
        return S_OK;
    }
};

class CsJobTest : public folio::testkit::HostFixture {
protected:
    CsJobTest() {
        calyx::sim::ClearCsRequests();
        // GoogleTest's fatal assertions can't be used in a constructor, hence the non-fatal form.
        EXPECT_EQ(S_OK, com::MakeObject(m_spCallback));
    }
    ~CsJobTest() override {
        // A server function left in place would go on to answer the requests of a later test.
        calyx::sim::SetCsServer(nullptr);
        calyx::sim::ClearCsRequests();
    }
    CJMComPtr<com::CComObjectNoLock<CRecordingCallback>> m_spCallback;
};

TEST_F(CsJobTest, RequestIsRecordedAndItsReplyComesOnTheLoop) {
    AppCs0x01_0x02::CCsJob job;
    // The id needs more than 32 bits. Cut to a DWORD it would read 2, so the comparison below also
    // checks that its full width gets through.
    job.SetConfId(0x100000002ull, 3);
    DWORD dwCookie = 0;
    ASSERT_EQ(S_OK, job.RequestConfRoom(30001, 1, 10, m_spCallback, &dwCookie));
    const auto requests = calyx::sim::CsRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].dwKey, dwCookie);
    EXPECT_EQ(requests[0].job, "AppCs0x01_0x02");
    EXPECT_EQ(requests[0].op, "RequestConfRoom");
    EXPECT_EQ(requests[0].dwUin, 30001u);
    EXPECT_EQ(requests[0].dwRelationType, 1u);
    EXPECT_EQ(requests[0].dwSubType, 10u);
    EXPECT_EQ(requests[0].uConfId, 0x100000002ull);
    EXPECT_EQ(requests[0].uPstnAppId, 3u);
    EXPECT_EQ(requests[0].state, CsRequest::State::Pending);

    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    ASSERT_TRUE(calyx::sim::DeliverCsReply(dwCookie, -2, spReply, 50));
    // 49 and then 1 add up to the delay of 50 exactly, so a reply that came too late would fail as
    // well as one too early.
    Advance(49);
    EXPECT_TRUE(m_spCallback->replies.empty()) << "the reply is due after its delay";
    Advance(1);
    ASSERT_EQ(m_spCallback->replies.size(), 1u);
    EXPECT_EQ(m_spCallback->replies[0].nResult, -2);
    EXPECT_EQ(m_spCallback->replies[0].dwKey, dwCookie);
    EXPECT_TRUE(m_spCallback->replies[0].bHasReply);
    // The list is fetched again because requests is a copy from before the reply and still says
    // pending.
    EXPECT_EQ(calyx::sim::CsRequests()[0].state, CsRequest::State::Answered);
    EXPECT_FALSE(calyx::sim::DeliverCsReply(dwCookie, -2, nullptr)) << "a request is answered once";
}

TEST_F(CsJobTest, ServerAnswersAsItIsTold) {
    calyx::sim::SetCsServer([](const CsRequest& request) {
        calyx::sim::CsAnswer answer;
        // Only the one job is refused at sending. The reply fields are filled in for it too, but
        // without a send no reply comes, so just one arrives below.
        answer.bSend = request.job != "AppCs0x05_0x06";
        answer.bReply = true;
        answer.nResult = -5;
        return answer;
    });
    AppCs0x05_0x06::CCsJob refused;
    EXPECT_EQ(E_FAIL, refused.RequestRoomSvrPC(55, nullptr, m_spCallback));
    AppCs0xC1_0xC2::CCsJob sync;
    CJMComPtr<IJMBuffer> spKey;
    ASSERT_TRUE(Util::Data::CreateJMBuffer(&spKey));
    const BYTE key[] = {9, 8};
    spKey->SetData(key, sizeof key);
    EXPECT_EQ(S_OK, sync.SyncOperation(1, 55, spKey, m_spCallback));
    EXPECT_TRUE(m_spCallback->replies.empty()) << "never inside the call that sent it";
    RunUntilIdle();

    const auto requests = calyx::sim::CsRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].state, CsRequest::State::NotSent);
    // The refused request is still recorded, but with 0 for its key; the sync request therefore
    // sits at index 1.
    EXPECT_EQ(requests[0].dwKey, 0u);
    EXPECT_EQ(requests[1].key, (std::vector<BYTE>{9, 8}));
    EXPECT_EQ(requests[1].dwOperation, 1u);
    ASSERT_EQ(m_spCallback->replies.size(), 1u);
    EXPECT_EQ(m_spCallback->replies[0].nResult, -5);
    EXPECT_FALSE(m_spCallback->replies[0].bHasReply);
}

TEST_F(CsJobTest, DeletedJobGetsNoReply) {
    auto pJob = std::make_unique<AppCs0x01_0x02::CCsJob>();
    DWORD dwCookie = 0;
    ASSERT_EQ(S_OK, pJob->RequestBuddyRoom(20002, 8, m_spCallback, &dwCookie));
    ASSERT_TRUE(calyx::sim::DeliverCsReply(dwCookie, -2, nullptr, 10));
    // The reply is already on its way, due after 10, when the job goes. Advancing by 100 passes
    // that point well, so its absence is no matter of timing.
    pJob.reset();
    Advance(100);
    EXPECT_TRUE(m_spCallback->replies.empty());
    EXPECT_EQ(calyx::sim::CsRequests()[0].state, CsRequest::State::Dropped);
}

TEST_F(CsJobTest, ListenerMayDeleteItsJobWhileItsReplyRuns) {
    auto pJob = std::make_unique<AppCs0x01_0x02::CCsJob>();
    DWORD dwCookie = 0;
    ASSERT_EQ(S_OK, pJob->RequestConfRoom(30001, 1, 10, m_spCallback, &dwCookie));
    // The job is deleted from within its own reply, so the delivery must not touch the job once
    // the callback has returned.
    m_spCallback->onReply = [&pJob] { pJob.reset(); };
    ASSERT_TRUE(calyx::sim::DeliverCsReply(dwCookie, -2, nullptr));
    RunUntilIdle();
    EXPECT_FALSE(pJob);
    ASSERT_EQ(m_spCallback->replies.size(), 1u);
    // The state is answered and not dropped, because the reply had reached the listener before the
    // job went.
    EXPECT_EQ(calyx::sim::CsRequests()[0].state, CsRequest::State::Answered);
}

}  // namespace
