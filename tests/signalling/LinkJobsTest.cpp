// The web-service jobs against the links' web service on loopback, on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LinkFixture.h"
#include "signalling/ConfParam.h"
#include "signalling/FeedBack.h"
#include "signalling/GetConfIdByDiscId.h"
#include "signalling/GetDiscTicketByDiscId.h"
#include "signalling/GetHRConfInfo.h"
#include "signalling/GetMemberName.h"
#include "signalling/GetVknInfo.h"
#include "signalling/UploadDiscInfo.h"
#include "signalling/UploadMemberName.h"
#include "tiller/ChatSession.h"
#include "win/Window.h"

namespace {

using folio::test::CResultRecorder;
using folio::test::kSelfUin;
using folio::test::TextBag;
using keelson::sim::DiscussCall;
using Strings = std::vector<std::string>;

// The expected texts below spell this number out as 40001, in queries, results and log lines, so
// changing it here means changing those strings too.
constexpr DWORD kDisc = 40001;

// GoogleTest builds a new fixture object for each test, so the recorder starts empty and result
// counts start at zero.
class LinkJobsTest : public folio::test::LinkFixture {
protected:
    // Makes the discussion known under the name "Old" before a test body runs. The rename test
    // depends on it: 40001 is found there, while 40099, which is not set up, is reported as not
    // found.
    LinkJobsTest() { keelson::sim::SetDiscussInfo(kDisc, {L"Old", 0, 0, std::nullopt}); }
    // Pumps until the recorder holds at least n results. n is the running total since the recorder
    // was last emptied, not the number of new ones: a test's second job needs Delivered(2),
    // because Delivered() would be true at once from the first result.
    bool Delivered(std::size_t n = 1) {
        return Pump([&] { return recorder.results.size() >= n; });
    }
    CResultRecorder recorder;
};

TEST_F(LinkJobsTest, AFeedbackCarriesEachValueEncodedOnce) {
    // FALSE makes this the join form of the feedback, which goes to notify_join. The bag holds a
    // ticket on purpose: the expected query has none, whereas the create form further down appends
    // it.
    CJMComPtr<CConfParam> spJoin(new CConfParam(
        FALSE, TextBag({{"feedkey", L"k&x=1#f"}, {"discid", L"40001"}, {"ticket", L"not sent for a join"}})));
    // The job result travels as the number in "ret": LastTaskIsRunning arrives as ret=3, Success
    // as ret=0. The sink's 0 is something else, the outcome of sending the feedback itself.
    CFeedBack::Feed(spJoin->dwTaskId, VPCConfJobResult_LastTaskIsRunning, spJoin, recorder.Sink());
    ASSERT_TRUE(Delivered());
    EXPECT_EQ(recorder.results, Strings{"OnFeedBack(0)"});
    const auto joins = Requests("/cgi-bin/conf/notify_join");
    ASSERT_EQ(joins.size(), 1u);
    // The key holds the three characters that would break a query apart. "k&x=1#f" becomes
    // k%26x%3D1%23f; encoding it twice would give %2526 for the ampersand, and the decoded value
    // checked next would no longer match.
    EXPECT_EQ(joins[0].query, "feedkey=k%26x%3D1%23f&ret=3&disuin=40001");
    EXPECT_EQ(host::QueryValue(joins[0].query, "feedkey"), "k&x=1#f") << "one value, decoded by the service";
    // The cookie writes the own account as "o" and ten digits padded with zeros, so 10001 becomes
    // o0000010001.
    EXPECT_NE(joins[0].cookie.find("uin=o0000010001"), std::string::npos);

    CJMComPtr<CConfParam> spStart(
        new CConfParam(TRUE, TextBag({{"feedkey", L"FK 1"}, {"ticket", L"T/1?"}, {"discid", L"40002"}})));
    // With a null sink there is no result to wait for, so the test waits for the request to reach
    // the server instead.
    CFeedBack::Feed(spStart->dwTaskId, VPCConfJobResult_Success, spStart, nullptr);
    ASSERT_TRUE(Pump([&] { return Requests("/cgi-bin/conf/notify_create").size() == 1; }));
    EXPECT_EQ(Requests("/cgi-bin/conf/notify_create")[0].query, "feedkey=FK%201&ret=0&disuin=40002&ticket=T%2F1%3F");
    // Gives a stray delivery time to arrive; without this the count of 1 below could pass too
    // early.
    Settle();
    EXPECT_EQ(recorder.results.size(), 1u) << "a feedback without a sink delivers nothing";

    // Without its template the feedback is not sent: 60.
    hearth::sim::SetString(L"Folio", L"CONFERENCE_URL_PLUGIN_NOTIFY_Join", L"CONFERENCE_URL_PLUGIN_NOTIFY_Join");
    // The string now holds its own key name, which the job takes as having no template. The sink
    // is still called, with 60, so a caller waiting for an answer gets one.
    CFeedBack::Feed(spJoin->dwTaskId, VPCConfJobResult_Success, spJoin, recorder.Sink());
    ASSERT_TRUE(Delivered(2));
    EXPECT_EQ(recorder.results.back(), "OnFeedBack(60)");
    // Still the one request from the first feedback, which shows that the refusal came before
    // sending.
    EXPECT_EQ(Requests("/cgi-bin/conf/notify_join").size(), 1u);
}

TEST_F(LinkJobsTest, ADiscussionsTicketComesFromItsShortLink) {
    links.AddTicket("TK-short-1", {kDisc, 0, L""});
    // The sink receives the ticket as text after the code, and the request names the discussion in
    // DiscussUin.
    CGetDiscTicketByDiscId::Get(NextConfTaskId(), kDisc, recorder.Sink());
    ASSERT_TRUE(Delivered());
    EXPECT_EQ(recorder.results, Strings{"OnGetDiscTickByDiscId(0, TK-short-1)"});
    ASSERT_EQ(Requests("/cgi-bin/conf/discticket").size(), 1u);
    EXPECT_EQ(Requests("/cgi-bin/conf/discticket")[0].query, "DiscussUin=40001");

    // The web service knows no ticket of this one: "r" 1 and no "url", which decides.
    CGetDiscTicketByDiscId::Get(NextConfTaskId(), 40009, recorder.Sink());
    ASSERT_TRUE(Delivered(2));
    // The failure leaves the ticket blank, hence the bare comma and space in the recorded text. 15
    // means the service was asked and had no address to give, unlike the 9 below, where no request
    // was made.
    EXPECT_EQ(recorder.results.back(), "OnGetDiscTickByDiscId(15, )");
    // Without the bundle's template nothing is sent: 9.
    hearth::sim::SetString(L"platform", L"DiscussTicketUrl", L"DiscussTicketUrl");
    CGetDiscTicketByDiscId::Get(NextConfTaskId(), kDisc, recorder.Sink());
    ASSERT_TRUE(Delivered(3));
    EXPECT_EQ(recorder.results.back(), "OnGetDiscTickByDiscId(9, )");
}

TEST_F(LinkJobsTest, ConferenceIdsAreReadFromTheReplyAndAFailedOneStillGivesZero) {
    CGetConfIdByDiscId::Get(NextConfTaskId(), kDisc, recorder.Sink());
    ASSERT_TRUE(Delivered());
    // The recorded text shows the code, the discussion asked for and then two numbers read from
    // the reply.
    EXPECT_EQ(recorder.results, Strings{"OnGetConfIdByDiscId(0, 40001, 940001, 1400)"});
    links.Server().SetRoute("/cgi-bin/conf/getconfid", host::WebReply{500, "{}", "application/json", ""});
    // The server now answers with status 500. The code stays 0 and the discussion is still echoed,
    // but both numbers become zero. A receiver therefore has to look at the numbers, as the code
    // is the same for both outcomes.
    CGetConfIdByDiscId::Get(NextConfTaskId(), kDisc, recorder.Sink());
    ASSERT_TRUE(Delivered(2));
    EXPECT_EQ(recorder.results.back(), "OnGetConfIdByDiscId(0, 40001, 0, 0)");
}

TEST_F(LinkJobsTest, AnUploadedNameIsKeptFirstAndSentEncoded) {
    const CJMStringW name = L"Ann Lee \u00D6";
    // The name goes in by pointer. It mixes spaces with a character outside ASCII to exercise the
    // encoding: a space becomes %20, and U+00D6 is two bytes in UTF-8, hence %C3%96.
    CUploadMemberName::Upload(NextConfTaskId(), kDisc, kSelfUin, &name, 4, recorder.Sink());
    ASSERT_TRUE(Delivered());
    EXPECT_EQ(recorder.results, Strings{"OnUploadMemberName(0)"});
    ASSERT_EQ(Requests("/cgi-bin/conf/uploadmembername").size(), 1u);
    EXPECT_EQ(Requests("/cgi-bin/conf/uploadmembername")[0].query,
              "uin=10001&discid=40001&stask=4&name=Ann%20Lee%20%C3%96");
    // The name is also recorded locally for this member, in its plain form and not the encoded
    // one.
    EXPECT_EQ(keelson::sim::DiscussCalls(), (std::vector<DiscussCall>{{L"memberName", kDisc, kSelfUin, name.str(), 0}}));

    // An empty name is kept too, but not sent.
    const CJMStringW empty;
    // The empty name ends with 72 and the request count stays at 1, yet a second local record
    // appears with empty text. Keeping the name therefore does not depend on the upload being
    // possible.
    CUploadMemberName::Upload(NextConfTaskId(), kDisc, kSelfUin, &empty, 4, recorder.Sink());
    ASSERT_TRUE(Delivered(2));
    EXPECT_EQ(recorder.results.back(), "OnUploadMemberName(72)");
    EXPECT_EQ(Requests("/cgi-bin/conf/uploadmembername").size(), 1u);
    EXPECT_EQ(keelson::sim::DiscussCalls().back(), (DiscussCall{L"memberName", kDisc, kSelfUin, L"", 0}));
}

TEST_F(LinkJobsTest, AMemberNameIsKeptAndTheOwnFlagsSetTheRole) {
    // One row holds the server's reply, the member asked for, the text the sink should record and
    // the exact list of local calls. An empty list means that nothing may be stored.
    struct Case {
        const char* name;
        std::string body;
        // 64 bits wide, so that a number can differ from the own account in its high half alone.
        // (1 << 32) | 10001 is 4294977297: the result shows it in full and no role is set,
        // although the name is stored under the low half, 10001.
        ULONGLONG member;
        const char* result;
        // The role call "confAttr" is expected for the own account alone: 1 when stask is "0", and
        // 0 when stask is missing, where the result shows 8 instead. Another member with stask "0"
        // gets a name record and no role.
        std::vector<DiscussCall> calls;
    } cases[] = {
        {"the own account, the interviewer", R"({"retcode":0,"result":{"name":"Ann","stask":"0"}})", kSelfUin,
         "OnGetMemberName(0, 40001, 10001, Ann, 0)",
         {{L"memberName", kDisc, kSelfUin, L"Ann", 0}, {L"confAttr", kDisc, 0, L"", 1}}},
        {"the own account without stask: the candidate", R"({"retcode":0,"result":{"name":"Ann"}})", kSelfUin,
         "OnGetMemberName(0, 40001, 10001, Ann, 8)",
         {{L"memberName", kDisc, kSelfUin, L"Ann", 0}, {L"confAttr", kDisc, 0, L"", 0}}},
        {"another member", R"({"retcode":0,"result":{"name":"Bo","stask":"0"}})", 20002,
         "OnGetMemberName(0, 40001, 20002, Bo, 0)", {{L"memberName", kDisc, 20002, L"Bo", 0}}},
        {"a high half is not the own account", R"({"retcode":0,"result":{"name":"Bo","stask":"0"}})",
         (1ull << 32) | kSelfUin, "OnGetMemberName(0, 40001, 4294977297, Bo, 0)",
         {{L"memberName", kDisc, kSelfUin, L"Bo", 0}}},
        {"no name: nothing kept", R"({"retcode":0,"result":{}})", 20002, "OnGetMemberName(83, 40001, 20002, , 8)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are emptied per case, otherwise Delivered() would be satisfied by the
        // previous case's result and the call list would carry over.
        keelson::sim::ClearDiscussCalls();
        recorder.results.clear();
        links.Server().SetRoute("/cgi-bin/conf/getmembername", host::WebReply{200, c.body, "application/json", ""});
        CGetMemberName::Get(NextConfTaskId(), kDisc, c.member, recorder.Sink());
        ASSERT_TRUE(Delivered());
        EXPECT_EQ(recorder.results, Strings{c.result});
        EXPECT_EQ(keelson::sim::DiscussCalls(), c.calls);
    }
    // The last case asked for 20002, so the newest request must name that member.
    EXPECT_EQ(Requests("/cgi-bin/conf/getmembername").back().query, "uin=20002&discid=40001");
}

TEST_F(LinkJobsTest, InterviewDataDeliversOnlyAfterTheImageDownload) {
    links.Server().SetRoute(
        "/cgi-bin/conf/gethrconfinfo",
        host::WebReply{200,
                       R"({"retcode":0,"result":{"disc_name_card":"Card","name_card_sender_uin":"20002",)"
                       R"("name_card_sender_name":"Bo","name_card_sender_header":"https://img.test/a.png",)"
                       R"("name_card_sender_header_md5":"ab12"}})",
                       "application/json", ""});
    CGetHRConfInfo::Get(NextConfTaskId(), kDisc, recorder.Sink());
    // Waits for the download to start and not for a result, because the sink is expected to stay
    // silent until the download ends.
    ASSERT_TRUE(Pump([] { return !calyx::sim::CscDownloads().empty(); }));
    Settle();
    EXPECT_TRUE(recorder.results.empty()) << "the download is still under way";
    // The card sender's name is stored as soon as the reply is read, before the image has arrived.
    EXPECT_EQ(keelson::sim::DiscussCalls(), (std::vector<DiscussCall>{{L"memberName", kDisc, 20002, L"Bo", 0}}));
    // The request is a text of key=value lines. The address and checksum are copied from the
    // reply, while the file name and target folder do not come from it.
    EXPECT_EQ(calyx::sim::CscDownloads()[0].request,
              L"category=com.carvelo.calyx\nname=hrconf.png\nzipmd5=ab12\nurl=https://img.test/a.png\nisfile=true\n"
              L"downloadfolder=GlobalSysMisc:Folio\\com.carvelo.calyx\\hrconf\\\n");
    // 199 and then 1 pin the delivery to the 200th step of the manual clock: a job that delivered
    // early would fail the check between the two.
    Advance(199);
    EXPECT_TRUE(recorder.results.empty());
    Advance(1);
    RunUntilIdle();
    EXPECT_EQ(recorder.results, Strings{"OnGetHRConfInfo(0, 40001)"});

    // A refused download, or no manager: 0 at once, without an image.
    calyx::sim::SetCscDownloadAnswer({true, 200, true});
    CGetHRConfInfo::Get(NextConfTaskId(), kDisc, recorder.Sink());
    // No clock advance is needed here, since the job does not wait for a download that was
    // refused. The result is again 0: a missing image does not make the data a failure.
    ASSERT_TRUE(Delivered(2));
    EXPECT_EQ(recorder.results.back(), "OnGetHRConfInfo(0, 40001)");
    // Without an image address: 0 at once, no download.
    links.Server().SetRoute("/cgi-bin/conf/gethrconfinfo",
                            host::WebReply{200, R"({"retcode":0,"result":{"disc_name_card":"Card"}})", "application/json", ""});
    CGetHRConfInfo::Get(NextConfTaskId(), kDisc, recorder.Sink());
    ASSERT_TRUE(Delivered(3));
    EXPECT_EQ(recorder.results.back(), "OnGetHRConfInfo(0, 40001)");
    // The first job and the refused one account for both requests; the reply without an address
    // added none.
    EXPECT_EQ(calyx::sim::CscDownloads().size(), 2u);
    // A failed reply: 92.
    links.Server().SetRoute("/cgi-bin/conf/gethrconfinfo", host::WebReply{200, R"({"retcode":4})", "application/json", ""});
    CGetHRConfInfo::Get(NextConfTaskId(), kDisc, recorder.Sink());
    ASSERT_TRUE(Delivered(4));
    EXPECT_EQ(recorder.results.back(), "OnGetHRConfInfo(92, 40001)");
}

TEST_F(LinkJobsTest, TheAccountNameRenamesTheUserAtTheServer) {
    CGetVknInfo::GetVKNName(NextConfTaskId(), kDisc);
    // GetVKNName takes no sink, so its effect is looked for in the list of calls to the discussion
    // service. The search accepts the call at any position; the comparison after it then demands
    // that it is the sole one.
    ASSERT_TRUE(Pump([] {
        for (const DiscussCall& call : keelson::sim::DiscussCalls())
            if (call.kind == L"modifyMemberName") return true;
        return false;
    }));
    EXPECT_EQ(keelson::sim::DiscussCalls(),
              (std::vector<DiscussCall>{{L"modifyMemberName", kDisc, kSelfUin, L"Me", 0}}));
    // The server's answer comes after the call was recorded, so the loop must run on before the
    // callback's log line can be found.
    Settle();
    EXPECT_TRUE(HasLog(L"Calyx|CUploadDiscInfo", L"OnDiscMemNameCallback, cResult[0]"));
}

TEST_F(LinkJobsTest, ADiscussionWithoutANameGetsTheDefaultOne) {
    const CJMStringW empty;
    // The empty name is replaced by "Unnamed discussion", while ModifyDiscMemberName below drops
    // an empty name altogether.
    CUploadDiscInfo::ModifyDiscName(NextConfTaskId(), kDisc, &empty);
    keelson::sim::SetRenameAnswer(-5, L"too long");
    const CJMStringW named = L"Plan";
    CUploadDiscInfo::ModifyDiscName(NextConfTaskId(), kDisc, &named);
    CUploadDiscInfo::ModifyDiscName(NextConfTaskId(), 40099, &named);  // no such discussion
    RunUntilIdle();
    // Two renames from three requests: 40099 was turned away before the service was asked and
    // shows up in the log alone.
    EXPECT_EQ(keelson::sim::DiscussCalls(), (std::vector<DiscussCall>{{L"rename", kDisc, 0, L"Unnamed discussion", 1},
                                                                      {L"rename", kDisc, 0, L"Plan", 1}}));
    // These functions take no sink either, so the refusal's code and prompt are checked through
    // the log.
    EXPECT_TRUE(HasLog(L"Calyx|CUploadDiscInfo", L"OnModifyNameCallback, code[-5], disc[40001], prompt[too long]"));
    EXPECT_TRUE(HasLog(L"Calyx|CUploadDiscInfo", L"ModifyDiscName, disc[40099] not found"));
    // An empty own name is not sent at all.
    CUploadDiscInfo::ModifyDiscMemberName(NextConfTaskId(), kDisc, &empty);
    RunUntilIdle();
    // The count is still 2, so the empty member name produced no call.
    EXPECT_EQ(keelson::sim::DiscussCalls().size(), 2u);
}

TEST_F(LinkJobsTest, OpeningAChatRestoresItsMinimisedWindow) {
    CUploadDiscInfo::OpenChat(NextConfTaskId(), kDisc);
    // Checked without pumping, as the chat is opened during the call itself. The 3 is the chat
    // type, and the same type is needed to look up the window below.
    EXPECT_EQ(tiller::sim::Opened(), (std::vector<tiller::sim::ChatCall>{{kDisc, 3, FALSE}}));
    const HWND hWnd = Util::ChatSession::GetChatSessionMainHWnd(kDisc, 3);
    ASSERT_NE(hWnd, nullptr);
    CUploadDiscInfo::OpenChat(NextConfTaskId(), kDisc);
    EXPECT_TRUE(win::sim::ShowWindowCalls().empty()) << "an open window that is not minimised stays as it is";
    // The third call finds the same window, now minimised, and restores it with command 9,
    // SW_RESTORE.
    win::sim::SetWindowMinimised(hWnd, true);
    CUploadDiscInfo::OpenChat(NextConfTaskId(), kDisc);
    EXPECT_EQ(win::sim::ShowWindowCalls(), (std::vector<win::sim::ShowCall>{{hWnd, 9}}));
    EXPECT_FALSE(IsIconic(hWnd));
    // One opening for three calls: the later two reused the existing window.
    EXPECT_EQ(tiller::sim::Opened().size(), 1u);
}

}  // namespace
