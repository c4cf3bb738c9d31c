// The interview entry: which requests reach the start and join flows, what is counted and
// logged on the way, and a start walked to the conference against the links' web service.
#include "entries/discussion/ConfInterviewEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IConfRoomInfo.h"
#include "signalling/LinkFixture.h"

namespace {

using folio::test::CRecordingConfService;
using Start = CRecordingConfService::Start;
using Strings = std::vector<std::string>;

constexpr DWORD kDisc = 40001;
constexpr wchar_t kEntryTag[] = L"Calyx|ConfDiscEntry";

class ConfInterviewEntryTest : public folio::test::LinkFixture {
protected:
    ConfInterviewEntryTest() { links.AddTicket("TK-7", {kDisc, 0, L"Old"}); }

    CJMComPtr<IConfInterviewEntry> NewEntry() {
        CJMComPtr<IConfInterviewEntry> spEntry;
        EXPECT_EQ(Core().CreateObject(CLSID_ConfInterviewEntry, com::IidOf<IConfInterviewEntry>(), spEntry.ppv()), S_OK);
        auto spComponent = com::QueryTo<IJMComponent>(spEntry.p());
        EXPECT_TRUE(spComponent);
        if (spComponent) {
            EXPECT_EQ(spComponent->Initialize(), S_OK);
        }
        return spEntry;
    }
    static void Stop(IConfInterviewEntry* pEntry) {
        auto spComponent = com::QueryTo<IJMComponent>(pEntry);
        if (spComponent) {
            EXPECT_EQ(spComponent->Uninitialize(), S_OK);
        }
    }
    // A request with the texts every case shares; "subcmd" and "fuin" only when given.
    static CJMComPtr<IJMData> Request(const wchar_t* pszSubCmd, const wchar_t* pszFuin) {
        auto spBag = folio::test::TextBag({{"ticket", L"TK-7"}, {"feedkey", L"FK-1"}, {"discid", L"40001"},
                                           {"discname", L"Panel"}, {"user", L"Ann"}, {"traceid", L"trace-hr"}});
        if (pszSubCmd != nullptr) spBag->SetString("subcmd", pszSubCmd);
        if (pszFuin != nullptr) spBag->SetString("fuin", pszFuin);
        return spBag;
    }
};

TEST_F(ConfInterviewEntryTest, EachRequestIsCountedFirstAndOnlyTheOwnReachesAFlow) {
    const Strings kStarted = {"httpcall", "httpcall_startConfJob", "joindiscbytick", "getsig"};
    const Strings kJoined = {"httpcall", "httpcall_joinConfJob", "joindiscbytick", "getsig"};
    struct Case {
        const char* name;
        const wchar_t* subcmd;  // null: none
        const wchar_t* fuin;    // null: none
        Strings steps;
        const wchar_t* failLog;  // null: none
    } cases[] = {
        {"start in capitals, no account named", L"START", nullptr, kStarted, nullptr},
        {"start for the own account", L"start", L"10001", kStarted, nullptr},
        {"start for another account", L"Start", L"10002", {"httpcall"}, L"CConfInterviewEntry::Startconf fail"},
        {"join without an account", L"join", nullptr, {"httpcall"}, L"CConfInterviewEntry::Joinconf fail"},
        {"join with an empty account", L"join", L"", {"httpcall"}, L"CConfInterviewEntry::Joinconf fail"},
        {"join for another account", L"Join", L"10002", {"httpcall"}, L"CConfInterviewEntry::Joinconf fail"},
        {"join for the own account", L"JOIN", L"10001", kJoined, nullptr},
        {"another sub-command", L"pause", L"10001", {"httpcall"}, nullptr},
        {"no sub-command", nullptr, L"10001", {"httpcall"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keelson::sim::ClearSyncReports();
        ClearLogs();
        auto spEntry = NewEntry();  // a flow of its own: no earlier request is running
        EXPECT_EQ(spEntry->JoinHrInterview(Request(c.subcmd, c.fuin)), S_OK);
        EXPECT_EQ(Steps(), c.steps);
        EXPECT_EQ(CountLogs(kEntryTag, L"fail"), c.failLog != nullptr ? 1u : 0u);
        if (c.failLog != nullptr) {
            EXPECT_EQ(CountLogs(kEntryTag, c.failLog), 1u);
        }
        host::LogQuery query;
        query.tag = L"ConfInterview";
        query.fragment = L"CConfInterviewEntry::JoinHrInterview, strSubCmd[";
        query.channel = host::LogQuery::Channel::Plain;
        EXPECT_EQ(CountLogs(query), 1u);
        Stop(spEntry);
    }
    // Every report carried the request's discussion and trace.
    for (const CJMComPtr<IJMData>& record : keelson::sim::SyncReports()) {
        ULONGLONG u64Disc = 0;
        record->GetUInt64("discuss_id", &u64Disc);
        CJMStringW trace;
        Util::Data::GetJMDataStr(record, "trace_id", trace);
        EXPECT_EQ(u64Disc, kDisc);
        EXPECT_EQ(trace.str(), L"trace-hr");
    }
}

TEST_F(ConfInterviewEntryTest, ANullRequestIsRefusedAndNotCounted) {
    auto spEntry = NewEntry();
    EXPECT_EQ(spEntry->JoinHrInterview(nullptr), E_FAIL);
    EXPECT_TRUE(Steps().empty());
    Stop(spEntry);
}

TEST_F(ConfInterviewEntryTest, RequestsAreLoggedWithTheirCredentialsMasked) {
    auto spEntry = NewEntry();
    auto spJoin = Request(L"join", L"10002");
    spJoin->SetString("ticket_f", L"TKF-secret-9");
    EXPECT_EQ(spEntry->JoinHrInterview(spJoin), S_OK);
    EXPECT_EQ(spEntry->JoinHrInterview(Request(L"start", nullptr)), S_OK);
    EXPECT_EQ(CountLogs(kEntryTag, L"]|CConfInterviewEntry::Joinconf"), 1u);
    EXPECT_EQ(CountLogs(kEntryTag, L"]|CConfInterviewEntry::Startconf"), 1u);
    EXPECT_EQ(CountLogs(kEntryTag, L"[bStartConf[1], discname[Panel]"), 1u) << "the record's text";
    const std::string logs = LogText();
    for (const char* secret : {"TK-7", "TKF-secret-9", "FK-1"}) EXPECT_EQ(logs.find(secret), std::string::npos) << secret;
    Stop(spEntry);
}

TEST_F(ConfInterviewEntryTest, AStartRunsToTheConferenceOfTheJoinedDiscussion) {
    auto spEntry = NewEntry();
    ASSERT_EQ(spEntry->JoinHrInterview(Request(L"start", nullptr)), S_OK);
    ASSERT_TRUE(Pump([] {
        for (const keelson::sim::DiscussCall& call : keelson::sim::DiscussCalls())
            if (call.kind == L"join") return true;
        return false;
    }));
    Settle();
    Advance(1000);
    ASSERT_TRUE(Pump([&] { return Requests("/cgi-bin/conf/notify_create").size() == 1; }));
    Settle();
    EXPECT_EQ(spService->starts, (std::vector<Start>{{kDisc, 1, 1, true}})) << "with the request record";
    EXPECT_EQ(tiller::sim::Opened(), (std::vector<tiller::sim::ChatCall>{{kDisc, 3, FALSE}}));
    EXPECT_EQ(Requests("/cgi-bin/conf/notify_create")[0].query, "feedkey=FK-1&ret=0&disuin=40001&ticket=TK-7");
    EXPECT_EQ(Steps().back(), "startconfjob_onFeedback");
    Stop(spEntry);
}

TEST_F(ConfInterviewEntryTest, TheStopEndsTheJoinFlowsWait) {
    auto spEntry = NewEntry();
    const std::size_t before = RegistrationCount(com::IidOf<IConfRoomInfoExt>());
    ASSERT_EQ(spEntry->JoinHrInterview(Request(L"join", L"10001")), S_OK);
    EXPECT_EQ(RegistrationCount(com::IidOf<IConfRoomInfoExt>()), before + 1) << "the join flow listens for rooms";
    Stop(spEntry);
    EXPECT_EQ(RegistrationCount(com::IidOf<IConfRoomInfoExt>()), before);
}

}  // namespace
