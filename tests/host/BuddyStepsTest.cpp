// The steps of one-to-one calls: the simulated buddy's answer to an invitation, the contact
// chooser, and the application server's answers for a buddy's room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppServer.h"
#include "HostFixture.h"
#include "ScenarioSteps.h"
#include "calyx/AppCs0x103_0x104.h"
#include "calyx/CallbackKey.h"
#include "com/ComObject.h"
#include "calyx/CsJobSim.h"
#include "hearth/DataUtil.h"
#include "testkit/StepKit.h"
#include "tiller/SelectContactSim.h"

namespace {

using folio::testkit::Request;

// Stands in for the caller of an invitation and keeps each result code, so a test can count how
// many replies came.
class CReplies : public com::CComObjectRootEx, public IJMCallbackKey {
public:
    FOLIO_COM_MAP(CReplies, IJMCallbackKey)
    HRESULT STDMETHODCALLTYPE OnCallback(LONG nResult, DWORD, IJMData*) override {
        results.push_back(nResult);
        return S_OK;
    }
    std::vector<LONG> results;
};

class BuddyStepsTest : public folio::testkit::HostFixture {
protected:
    // The server's rooms and watcher and the contact chooser are reached through static functions
    // and so outlast one test. Resetting them here also covers a test that a failed ASSERT leaves
    // early, since the fixture's destructor still runs.
    ~BuddyStepsTest() override {
        host::CAppServer::SetInviteWatcher(nullptr);
        host::CAppServer::ClearChatRooms();
        tiller::sim::ResetSelectContact();
        Core().Shutdown();
    }
    // Parses the JSON with the fixture's step kinds and runs it at once against this fixture's
    // core, log and timeline.
    host::StepResult Run(const std::string& json) {
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(m_kinds, json, context);
    }
    std::string ParseError(const std::string& json) { return folio::testkit::StepError(m_kinds, json); }
    // Both must match on the same line: the category exactly, the text by containing the fragment.
    bool HasLine(const std::string& category, const std::string& fragment) {
        for (const auto& line : Timeline().Lines())
            if (line.category == category && line.text.find(fragment) != std::string::npos) return true;
        return false;
    }

    host::CStepKinds m_kinds;
};

TEST_F(BuddyStepsTest, BadFieldsAreNamed) {
    const struct {
        const char* json;
        const char* fragment;
    } cases[] = {
        {R"({"kind": "buddy answer", "uin": 20002, "answer": "maybe"})", "answer: must be \"join\" or \"refuse\""},
        {R"({"kind": "buddy answer", "uin": 0, "answer": "join"})", "uin: must not be 0"},
        {R"({"kind": "select contacts"})", "entries: missing"},
        {R"({"kind": "select contacts", "entries": [{"name": "1"}]})", "each entry is"},
        {R"({"kind": "add member"})", "uin: missing"},
        {R"({"kind": "expect item", "uin": 1, "shown": 2})", "shown"},
    };
    // Looks for a fragment of the message, so the wording around the field name may change without
    // breaking a row.
    for (const auto& c : cases) EXPECT_NE(ParseError(c.json).find(c.fragment), std::string::npos) << c.json;
}

TEST_F(BuddyStepsTest, AScriptedBuddyAnswersTheUsersInvitationAfterItsDelay) {
    host::CAppServer::Install({}, &Timeline());
    ASSERT_TRUE(Run(R"({"kind": "buddy answer", "uin": 20004, "answer": "refuse", "delayMs": 200})").passed);
    ASSERT_TRUE(Run(R"({"kind": "buddy answer", "uin": 20005, "answer": "join", "delayMs": 50})").passed);
    CJMComPtr<IJMArray> spAccounts;
    ASSERT_TRUE(Util::Data::CreateJMArray(&spAccounts));
    // 20004 has a scripted answer and 20009 has none, while 20005 is scripted above but left out
    // here. This separates being invited from having an answer.
    for (ULONGLONG u64Uin : {20004ull, 20009ull}) {
        CJMComPtr<IJMData> spAccount = Util::Data::NewData();
        spAccount->SetUInt64("uint64_account", u64Uin);
        spAccount->SetDWord("uint32_account_type", 1);
        spAccounts->AddData(spAccount);
    }
    CJMComPtr<com::CComObjectNoLock<CReplies>> spReplies;
    com::MakeObject(spReplies);
    AppCs0x103_0x104::CCsJob job;
    DWORD dwCookie = 0;
    ASSERT_EQ(job.InviteUser_Conference(spAccounts, 70002, 0, 0, TRUE, 1, 1, 1, 0, 0, nullptr, spReplies, &dwCookie, 0),
              S_OK);
    // The delay is 200 ms: at 199 nothing may have been said, and the one further step reaches it.
    // By then 20005's 50 ms have passed too, so its silence is not a matter of time.
    Advance(199);
    EXPECT_FALSE(HasLine("peer", "buddy 20004"));
    Advance(1);
    EXPECT_TRUE(HasLine("peer", "buddy 20004 refuses (embedded command 3): 0 listener(s)"))
        << "no audio/video level entry listens in this test";
    EXPECT_FALSE(HasLine("peer", "buddy 20009")) << "an unscripted invitee does not answer";
    EXPECT_FALSE(HasLine("peer", "buddy 20005")) << "not invited";
    // One reply for the call as a whole, although it named two accounts.
    EXPECT_EQ(spReplies->results.size(), 1u) << "the invitation has its reply";
    host::CAppServer::Uninstall();
}

TEST_F(BuddyStepsTest, TheContactChooserIsAnsweredOnlyWhileOneIsOpen) {
    // The JSON is accepted; the step fails only when run, because whether a chooser is open is
    // known only then.
    const host::StepResult r = Run(R"({"kind": "select contacts", "close": true})");
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.message, "no contact chooser is open");
}

TEST_F(BuddyStepsTest, ABuddysRoomRequestInAChatWithARunningConferenceGetsThatRoom) {
    // Puts the running room 70002 into the chat with 20002. No room is set for 20003, which serves
    // as the counterexample below.
    host::CAppServer::SetChatRoom(2, 20002, 70002, 2);
    const auto reply = host::CAppServer::ConferenceReply(Request("AppCs0x01_0x02", "RequestBuddyRoom", 20002), true, {});
    CJMComPtr<IJMBuffer> spKey;
    ASSERT_EQ(reply->GetBuffer("bufKey", &spKey), S_OK);
    // The room is not read from the reply directly: its key is copied out as bytes and handed back
    // to the server, which tells the running room it belongs to.
    const std::vector<BYTE> key(spKey->GetData(), spKey->GetData() + spKey->GetSize());
    EXPECT_EQ(host::CAppServer::RunningRoomOfKey(key), 70002u);

    const auto other = host::CAppServer::ConferenceReply(Request("AppCs0x01_0x02", "RequestBuddyRoom", 20003), true, {});
    CJMComPtr<IJMBuffer> spOtherKey;
    ASSERT_EQ(other->GetBuffer("bufKey", &spOtherKey), S_OK);
    const std::vector<BYTE> otherKey(spOtherKey->GetData(), spOtherKey->GetData() + spOtherKey->GetSize());
    // A request without a running conference still succeeds and gets a key; 0 is the answer for a
    // key that belongs to no running room.
    EXPECT_EQ(host::CAppServer::RunningRoomOfKey(otherKey), 0u) << "no conference runs with 20003";
}

// A conference request names its chat by relation type: 2 a discussion, else a group; each
// finds the conference that runs in that chat only.
TEST_F(BuddyStepsTest, AConferenceRoomRequestGetsTheRoomRunningInItsOwnKindOfChat) {
    // The first argument is the chat's kind: kind 1 is found by relation type 2, and kind 3 by
    // relation type 1.
    host::CAppServer::SetChatRoom(1, 40002, 88002, 1);
    host::CAppServer::SetChatRoom(3, 30002, 88003, 1);
    struct Case {
        DWORD dwUin;
        DWORD dwRelationType;
        DWORD dwRoom;
    };
    // The first two rows ask with the fitting relation and get their rooms. The last two swap the
    // relations: 40002 asked for as a group finds nothing, although 88002 runs in the discussion
    // with that number.
    for (const Case& c : {Case{40002, 2, 88002}, Case{30002, 1, 88003}, Case{40002, 1, 0}, Case{30002, 2, 0}}) {
        calyx::sim::CsRequest request = Request("AppCs0x01_0x02", "RequestConfRoom", c.dwUin);
        request.dwRelationType = c.dwRelationType;
        const auto reply = host::CAppServer::ConferenceReply(request, true, {});
        CJMComPtr<IJMBuffer> spKey;
        ASSERT_EQ(reply->GetBuffer("bufKey", &spKey), S_OK);
        const std::vector<BYTE> key(spKey->GetData(), spKey->GetData() + spKey->GetSize());
        EXPECT_EQ(host::CAppServer::RunningRoomOfKey(key), c.dwRoom) << c.dwUin << " as relation " << c.dwRelationType;
    }
}

}  // namespace
