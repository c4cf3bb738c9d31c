// The conference-protocol entry and its start and join flows, walked step by step against the
// links' web service on the manual clock.
#include "signalling/DiscConfCarveloProtoExt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "IConfRoomInfo.h"
#include "LinkFixture.h"
#include "hearth/JMBSTR.h"

namespace {

using folio::test::CRecordingConfService;
using folio::test::TextBag;
using keelson::sim::DiscussCall;
using Start = CRecordingConfService::Start;
using Strings = std::vector<std::string>;

constexpr DWORD kDisc = 40001;

class LinkFlowsTest : public folio::test::LinkFixture {
protected:
    LinkFlowsTest() {
        links.AddTicket("TK-7", {kDisc, 0, L"Old"});
        EXPECT_EQ(Core().CreateObject(CLSID_DiscConfCarveloProtoExt, com::IidOf<IJMExtensionProvider>(), spEntry.ppv()),
                  S_OK);
        spEntry->Initialize();
        CJMComPtr<IUnknown> spUnknown;
        EXPECT_EQ(spEntry->GetExtension(com::IidOf<ICVPExt>(), GUID_NULL, nullptr, &spUnknown), S_OK);
        spExt = com::QueryTo<ICVPExt>(spUnknown.p());
    }
    ~LinkFlowsTest() override {
        if (spEntry) spEntry->Uninitialize();
    }

    HRESULT Link(const wchar_t* pszCommand, const wchar_t* pszSub, IJMData* pParams) {
        return spExt->CVPCall(CJMBSTR(pszCommand), CJMBSTR(pszSub), pParams);
    }
    CJMComPtr<IJMData> JoinLink(const wchar_t* pszFeedKey = L"FK-1", const wchar_t* pszTask = L"0") {
        return TextBag({{"fuin", L"10001"}, {"ticket", L"TK-7"}, {"feedkey", pszFeedKey}, {"discid", L"40001"},
                        {"discname", L"Plan%20A"}, {"user", L"Ann"}, {"traceid", L"trace-1"}, {"stask", pszTask}});
    }
    // The discussion is joined 1000 ms after the join call; the flow goes on from there.
    void PassTheJoin() {
        ASSERT_TRUE(Pump([] {
            for (const DiscussCall& call : keelson::sim::DiscussCalls())
                if (call.kind == L"join") return true;
            return false;
        }));
        Settle();
        Advance(1000);
    }
    std::vector<std::string> FeedbackQueries(const std::string& path) {
        std::vector<std::string> queries;
        for (const host::WebRequest& r : Requests(path)) queries.push_back(r.query);
        return queries;
    }
    bool FeedbacksArrived(const std::string& path, std::size_t n) {
        return Pump([&] { return Requests(path).size() >= n; });
    }

    CJMComPtr<IJMExtensionProvider> spEntry;
    CJMComPtr<ICVPExt> spExt;
};

TEST_F(LinkFlowsTest, TheEntryAnswersOnlyTheProtocolPoint) {
    IUnknown* pOut = reinterpret_cast<IUnknown*>(0x1);
    EXPECT_EQ(spEntry->GetExtension(com::IidOf<IConfRoomInfoExt>(), GUID_NULL, nullptr, &pOut), E_FAIL);
    EXPECT_EQ(pOut, reinterpret_cast<IUnknown*>(0x1)) << "left untouched";
    EXPECT_EQ(Link(L"other", L"join", JoinLink()), E_FAIL);
    EXPECT_TRUE(Steps().empty()) << "an unknown command is not counted";
    EXPECT_EQ(Link(L"ConfHR", L"pause", JoinLink()), S_OK);
    EXPECT_EQ(Steps(), Strings{"cvpcall"}) << "an unknown sub-command is counted, then ignored";
    spEntry->Uninitialize();
    EXPECT_EQ(Link(L"discconf", L"join", JoinLink()), E_NOTIMPL) << "no callback once stopped";
}

TEST_F(LinkFlowsTest, AJoinWalksToTheRunningConferenceAndTellsTheService) {
    ASSERT_EQ(Link(L"DiscConf", L"JOIN", JoinLink()), S_OK);
    EXPECT_EQ(Steps(), (Strings{"cvpcall", "cvpcall_joinConfJob", "joindiscbytick", "getsig"}));
    PassTheJoin();
    // Joined: the discussion and the user get their names, the chat opens, the conference starts.
    EXPECT_EQ(keelson::sim::DiscussCalls(),
              (std::vector<DiscussCall>{{L"join", 0, 0, L"SIG-TK-7", 0},
                                        {L"rename", kDisc, 0, L"Plan A", 1},
                                        {L"modifyMemberName", kDisc, 10001, L"Ann", 0}}));
    EXPECT_EQ(tiller::sim::Opened(), (std::vector<tiller::sim::ChatCall>{{kDisc, 3, FALSE}}));
    EXPECT_EQ(spService->starts, (std::vector<Start>{{kDisc, 1, 1, false}}));
    ASSERT_TRUE(FeedbacksArrived("/cgi-bin/conf/notify_join", 1));
    EXPECT_EQ(FeedbackQueries("/cgi-bin/conf/notify_join"), Strings{"feedkey=FK-1&ret=0&disuin=40001"});
    EXPECT_FALSE(Requests("/cgi-bin/conf/notify_join")[0].cookie.empty());
    Settle();
    EXPECT_EQ(Steps(), (Strings{"cvpcall", "cvpcall_joinConfJob", "joindiscbytick", "getsig", "getsig_success",
                                "joindisc", "waitupdatedisc", "joindisc_success", "openchat", "startsession",
                                "joinconfjob_onFeedBack"}));
    for (const CJMComPtr<IJMData>& record : keelson::sim::SyncReports()) {
        CJMStringW trace;
        Util::Data::GetJMDataStr(record, "trace_id", trace);
        EXPECT_EQ(trace.str(), L"trace-1");
    }

    // The flow is free again: the next join runs, with video and the new signature template.
    ASSERT_EQ(Link(L"discconf", L"join", JoinLink(L"FK-2", L"6")), S_OK);
    PassTheJoin();
    ASSERT_TRUE(FeedbacksArrived("/cgi-bin/conf/notify_join", 2));
    EXPECT_EQ(Requests("/cgi-bin/conf/getdiscsignew").size(), 1u);
    EXPECT_EQ(spService->starts.back(), (Start{kDisc, 1, 2, false}));
}

TEST_F(LinkFlowsTest, AJoinLinkMustNameTheOwnAccount) {
    for (const wchar_t* fuin : {L"", L"10002", L"010001"}) {
        SCOPED_TRACE(fuin);
        keelson::sim::ClearSyncReports();
        ClearLogs();
        auto spLink = JoinLink();
        spLink->SetString("fuin", fuin);
        EXPECT_EQ(Link(L"discconf", L"join", spLink), S_OK);
        EXPECT_EQ(Steps(), Strings{"cvpcall"});
        EXPECT_EQ(CountLogs(L"Calyx|CDiscConfCarveloProtoExt", L"CVPCall_Joinconf fail"), 1u);
    }
    Settle();
    EXPECT_TRUE(links.Server().Requests().empty());
}

TEST_F(LinkFlowsTest, TheConferenceStartDecidesTheJoinsResult) {
    struct Case {
        const char* name;
        DWORD dwState;
        HRESULT hrStart;
        const char* query;
        std::vector<Start> starts;
        const char* lastStep;
    } cases[] = {
        {"already in the conference", 2, S_OK, "ret=0", {}, "startsession_fail_alreadyInRoom"},
        {"another session holds the user", 0, CONF_E_START_BLOCKED, "ret=7", {{kDisc, 1, 1, false}},
         "startsession_fail_alreadyInOtherRoom"},
        {"refused otherwise", 0, E_FAIL, "ret=8", {{kDisc, 1, 1, false}}, "startsession_fail"},
    };
    std::size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keelson::sim::ClearSyncReports();
        keelson::sim::ClearDiscussCalls();
        spService->starts.clear();
        spService->spSession->dwState = c.dwState;
        spService->hrStart = c.hrStart;
        ASSERT_EQ(Link(L"discconf", L"join", JoinLink()), S_OK);
        PassTheJoin();
        ASSERT_TRUE(FeedbacksArrived("/cgi-bin/conf/notify_join", ++n));
        EXPECT_NE(FeedbackQueries("/cgi-bin/conf/notify_join").back().find(c.query), std::string::npos);
        EXPECT_EQ(spService->starts, c.starts);
        Settle();
        const Strings steps = Steps();
        ASSERT_GE(steps.size(), 2u);
        EXPECT_EQ(steps[steps.size() - 2], c.lastStep);
    }
}

TEST_F(LinkFlowsTest, AJoinWaitsForTheConferenceToBecomeKnown) {
    spService->bRoomReady = false;
    ASSERT_EQ(Link(L"discconf", L"join", JoinLink()), S_OK);
    PassTheJoin();
    EXPECT_EQ(Steps().back(), "joindisc_fail_confNotExist");
    EXPECT_TRUE(spService->starts.empty());

    // Another discussion's update changes nothing; this one's starts the conference.
    spService->bRoomReady = true;
    CJMComPtr<IConfRoomInfo> spRoom;
    Broadcast<IConfRoomInfoExt>(L"OnAppInfoUpdate", [&](IConfRoomInfoExt* p) {
        p->OnAppInfoUpdate(tagConfSessionID(40009, kSessionDiscuss), nullptr);
        p->OnAppInfoUpdate(tagConfSessionID(kDisc, kSessionGroup), nullptr);
    });
    EXPECT_TRUE(spService->starts.empty());
    Broadcast<IConfRoomInfoExt>(L"OnAppInfoUpdate",
                                [&](IConfRoomInfoExt* p) { p->OnAppInfoUpdate(tagConfSessionID(kDisc, kSessionDiscuss), nullptr); });
    EXPECT_EQ(spService->starts, (std::vector<Start>{{kDisc, 1, 1, false}}));
    ASSERT_TRUE(FeedbacksArrived("/cgi-bin/conf/notify_join", 1));
    EXPECT_EQ(FeedbackQueries("/cgi-bin/conf/notify_join"), Strings{"feedkey=FK-1&ret=0&disuin=40001"});
    Settle();
    Advance(10000);
    Settle();
    EXPECT_EQ(Requests("/cgi-bin/conf/notify_join").size(), 1u) << "the wait had ended";
}

TEST_F(LinkFlowsTest, AConferenceKnownTooLateEndsTheJoinWithOne) {
    spService->bRoomReady = false;
    ASSERT_EQ(Link(L"discconf", L"join", JoinLink()), S_OK);
    PassTheJoin();
    Advance(9999);
    Settle();
    EXPECT_TRUE(Requests("/cgi-bin/conf/notify_join").empty());
    Advance(1);
    ASSERT_TRUE(FeedbacksArrived("/cgi-bin/conf/notify_join", 1));
    EXPECT_EQ(FeedbackQueries("/cgi-bin/conf/notify_join"), Strings{"feedkey=FK-1&ret=1&disuin=40001"});
    Settle();
    spService->bRoomReady = true;
    Broadcast<IConfRoomInfoExt>(L"OnAppInfoUpdate",
                                [&](IConfRoomInfoExt* p) { p->OnAppInfoUpdate(tagConfSessionID(kDisc, kSessionDiscuss), nullptr); });
    EXPECT_TRUE(spService->starts.empty()) << "the later room update is ignored";
}

// A refused request's feedback goes without the flow's sink: its reply cannot free the flow.
TEST_F(LinkFlowsTest, WhileAJoinRunsEveryFurtherJoinIsRefusedWithThree) {
    spService->bRoomReady = false;
    ASSERT_EQ(Link(L"discconf", L"join", JoinLink(L"FK-1")), S_OK);
    PassTheJoin();
    ASSERT_EQ(Link(L"discconf", L"join", JoinLink(L"FK-2")), S_OK);
    ASSERT_TRUE(FeedbacksArrived("/cgi-bin/conf/notify_join", 1));
    Settle();  // the refused one's reply has come back
    ASSERT_EQ(Link(L"discconf", L"join", JoinLink(L"FK-3")), S_OK);
    ASSERT_TRUE(FeedbacksArrived("/cgi-bin/conf/notify_join", 2));
    Settle();
    EXPECT_EQ(FeedbackQueries("/cgi-bin/conf/notify_join"),
              (Strings{"feedkey=FK-2&ret=3&disuin=40001", "feedkey=FK-3&ret=3&disuin=40001"}));
    const Strings steps = Steps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "joinconfjob_fail_lastTaskIsRunning"), 2);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "joinconfjob_onFeedBack"), 0);
    EXPECT_TRUE(HasLog(L"Calyx|CJoinConfJob", L"is Running current: bStartConf[0]"));

    // The first goes on and ends; then the flow takes a request again.
    Advance(10000);
    ASSERT_TRUE(FeedbacksArrived("/cgi-bin/conf/notify_join", 3));
    Settle();
    EXPECT_EQ(FeedbackQueries("/cgi-bin/conf/notify_join").back(), "feedkey=FK-1&ret=1&disuin=40001");
    spService->bRoomReady = true;
    ASSERT_EQ(Link(L"discconf", L"join", JoinLink(L"FK-4")), S_OK);
    PassTheJoin();
    ASSERT_TRUE(FeedbacksArrived("/cgi-bin/conf/notify_join", 4));
    EXPECT_EQ(FeedbackQueries("/cgi-bin/conf/notify_join").back(), "feedkey=FK-4&ret=0&disuin=40001");
}

TEST_F(LinkFlowsTest, AnOfflineUserIsRefusedWithTwo) {
    keelson::sim::SetSelfStatus(20);
    ASSERT_EQ(Link(L"discconf", L"join", JoinLink()), S_OK);
    ASSERT_TRUE(FeedbacksArrived("/cgi-bin/conf/notify_join", 1));
    EXPECT_EQ(FeedbackQueries("/cgi-bin/conf/notify_join"), Strings{"feedkey=FK-1&ret=2&disuin=40001"});
    EXPECT_EQ(Steps(), (Strings{"cvpcall", "cvpcall_joinConfJob", "joinconfjob_fail_offline"}));
    ASSERT_EQ(Link(L"discconf", L"start", TextBag({{"ticket", L"TK-7"}, {"feedkey", L"FK-S"}})), S_OK);
    ASSERT_TRUE(FeedbacksArrived("/cgi-bin/conf/notify_create", 1));
    EXPECT_EQ(FeedbackQueries("/cgi-bin/conf/notify_create"), Strings{"feedkey=FK-S&ret=2&disuin=0&ticket=TK-7"});
    Settle();
    EXPECT_TRUE(keelson::sim::DiscussCalls().empty());
}

TEST_F(LinkFlowsTest, AStartWithNamesWalksToTheTicketLookUp) {
    links.AddTicket("TKF-9", {40002, 0, L""});
    keelson::sim::SetDiscussMembers(40002, {10001, 20002});
    // The later lookup finds the discussion's ticket again through its short link.
    auto spLink = TextBag({{"ticket", L"old-ticket"}, {"ticket_f", L"TKF-9"}, {"feedkey", L"FK-S"},
                           {"discid", L"40002"}, {"discname", L"Review"}, {"user", L"Ann%20L"}, {"stask", L"6"}});
    ASSERT_EQ(Link(L"confpstn", L"Start", spLink), S_OK);
    EXPECT_EQ(Steps(), (Strings{"cvpcall", "cvpcall_startConfJob", "uploadmembername"}));
    ASSERT_TRUE(Pump([&] { return Requests("/cgi-bin/conf/getdiscsignew").size() == 1; }));
    EXPECT_EQ(Requests("/cgi-bin/conf/uploadmembername")[0].query, "uin=10001&discid=40002&stask=6&name=Ann%20L");
    EXPECT_TRUE(Requests("/cgi-bin/conf/getdiscsig").empty()) << "ticket_f goes with the new template";
    PassTheJoin();
    ASSERT_TRUE(FeedbacksArrived("/cgi-bin/conf/notify_create", 1));
    Settle();
    EXPECT_EQ(spService->starts, (std::vector<Start>{{40002, 1, 2, true}})) << "video, with the request record";
    EXPECT_EQ(FeedbackQueries("/cgi-bin/conf/notify_create"), Strings{"feedkey=FK-S&ret=0&disuin=40002&ticket=TKF-9"});
    Strings names = FeedbackQueries("/cgi-bin/conf/getmembername");
    std::sort(names.begin(), names.end());  // the look-ups run side by side
    EXPECT_EQ(names, (Strings{"uin=10001&discid=40002", "uin=20002&discid=40002"}));
    EXPECT_EQ(Steps(), (Strings{"cvpcall", "cvpcall_startConfJob", "uploadmembername", "uploadmembername_success",
                                "joindiscbytick", "getsig", "getsig_success", "joindisc", "waitupdatedisc",
                                "joindisc_success", "openchat", "startsession", "getdiscticketbydiscid_success",
                                "startconfjob_onFeedback"}));
    for (const CJMComPtr<IJMData>& record : keelson::sim::SyncReports()) {
        CJMStringW op;
        ULONGLONG disc = 0;
        Util::Data::GetJMDataStr(record, "op_name", op);
        record->GetUInt64("discuss_id", &disc);
        if (op == L"joindisc_success") {
            EXPECT_EQ(disc, 40002u) << "later steps carry the joined discussion";
        }
    }
}

TEST_F(LinkFlowsTest, AStartThatFailsStillLooksTheTicketUp) {
    spService->hrStart = E_FAIL;
    ASSERT_EQ(Link(L"discconf", L"start", TextBag({{"ticket", L"TK-7"}, {"feedkey", L"FK-S"}})), S_OK);
    PassTheJoin();
    ASSERT_TRUE(FeedbacksArrived("/cgi-bin/conf/notify_create", 1));
    EXPECT_EQ(spService->starts, (std::vector<Start>{{kDisc, 1, 1, true}}));
    EXPECT_EQ(Requests("/cgi-bin/conf/discticket").size(), 1u);
    EXPECT_EQ(FeedbackQueries("/cgi-bin/conf/notify_create"), Strings{"feedkey=FK-S&ret=0&disuin=40001&ticket=TK-7"})
        << "the feedback carries the result of the ticket look-up";
}

TEST_F(LinkFlowsTest, AStartLinkNamingAnotherAccountIsDropped) {
    ASSERT_EQ(Link(L"discconf", L"start", TextBag({{"fuin", L"10002"}, {"ticket", L"TK-7"}})), S_OK);
    EXPECT_EQ(Steps(), Strings{"cvpcall"});
    EXPECT_EQ(CountLogs(L"Calyx|CDiscConfCarveloProtoExt", L"CVPCall_Startconf fail"), 1u);
    ASSERT_EQ(Link(L"discconf", L"start", TextBag({{"fuin", L"10001"}, {"ticket", L"TK-7"}})), S_OK);
    EXPECT_EQ(Steps().back(), "getsig") << "the own account's start runs";
}

TEST_F(LinkFlowsTest, AFailedJoinOfTheStartEndsInItsFeedback) {
    ASSERT_EQ(Link(L"discconf", L"start", TextBag({{"ticket", L""}, {"feedkey", L"FK-S"}})), S_OK);
    ASSERT_TRUE(FeedbacksArrived("/cgi-bin/conf/notify_create", 1));
    EXPECT_EQ(FeedbackQueries("/cgi-bin/conf/notify_create"), Strings{"feedkey=FK-S&ret=21&disuin=0&ticket="});
    Settle();
    EXPECT_EQ(Steps(), (Strings{"cvpcall", "cvpcall_startConfJob", "joindiscbytick", "joindisc_fail",
                                "startconfjob_onFeedback"}));
}

}  // namespace
