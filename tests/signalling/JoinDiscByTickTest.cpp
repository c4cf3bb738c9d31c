// Joining a discussion by ticket against the links' web service, on the manual clock.
#include "signalling/JoinDiscByTick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LinkFixture.h"
#include "signalling/ConfParam.h"

namespace {

using folio::test::CResultRecorder;
using folio::test::TextBag;
using keelson::sim::DiscussCall;
using Strings = std::vector<std::string>;

constexpr DWORD kDisc = 40001;

// A discussion manager that refuses to join.
class CRefusingDiscussMgr : public com::CComObjectRootEx, public IDiscussMgr {
public:
    FOLIO_COM_MAP(CRefusingDiscussMgr, IDiscussMgr)
    HRESULT STDMETHODCALLTYPE GetDiscuss(DWORD, IJMDiscuss**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE JoinDiscussBySig(BSTR, IJMCallback*) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE PrepareDiscuss(DWORD, DWORD, IJMCallback*) override { return E_FAIL; }
};

class JoinDiscByTickTest : public folio::test::LinkFixture {
protected:
    JoinDiscByTickTest() : spParam(new CConfParam(FALSE, TextBag({{"traceid", L"trace-9"}}))) {}

    void Join(const wchar_t* pszTicket, BOOL bNew = FALSE) {
        const CJMStringW ticket = pszTicket;
        CJoinDiscByTick::Join(spParam->dwTaskId, &ticket, bNew, recorder.Sink(), spParam);
    }
    // Until the join call reached the discussion manager (or the result came).
    bool Joined() {
        return Pump([&] {
            if (!recorder.results.empty()) return true;
            for (const DiscussCall& call : keelson::sim::DiscussCalls())
                if (call.kind == L"join") return true;
            return false;
        });
    }

    CJMComPtr<CConfParam> spParam;
    CResultRecorder recorder;
};

TEST_F(JoinDiscByTickTest, TheSignatureFromTheRedirectJoinsAndTheDiscussionIsKnownAtTheFirstLook) {
    links.AddTicket("TK-a&b", {kDisc, 0, L"Plan"});
    Join(L"TK-a&b");
    ASSERT_TRUE(Joined());
    Settle();
    const auto sigs = Requests("/cgi-bin/conf/getdiscsig");
    ASSERT_EQ(sigs.size(), 1u);
    EXPECT_EQ(sigs[0].query, "ticket=TK-a%26b") << "the ticket goes in encoded";
    EXPECT_FALSE(sigs[0].cookie.empty());
    ASSERT_EQ(Requests("/cgi-bin/dc/join").size(), 1u);
    EXPECT_EQ(keelson::sim::DiscussCalls(), (std::vector<DiscussCall>{{L"join", 0, 0, L"SIG-TK-a%26b", 0}}))
        << "the signature is taken as the sign link carries it";
    EXPECT_TRUE(recorder.results.empty()) << "the first look comes 1000 ms after the join";
    Advance(999);
    EXPECT_TRUE(recorder.results.empty());
    Advance(1);
    EXPECT_EQ(recorder.results, Strings{"OnJoinDiscResult(0, 40001)"});
    EXPECT_EQ(Steps(), (Strings{"getsig", "getsig_success", "joindisc", "waitupdatedisc"}));
    // The redirect address and the signature are logged masked.
    for (const host::LogEntry& e : Logs()) EXPECT_EQ(e.text.find(L"SIG-TK"), std::wstring::npos) << e.text;
    EXPECT_TRUE(HasLog(L"Calyx|CJoinDiscByTick", L"k=SIG***(12)], len["));
}

TEST_F(JoinDiscByTickTest, TheNewTemplateAndTicketsThatAreAddresses) {
    links.AddTicket("TK-1", {kDisc, 0, L""});
    Join(L"TK-1", TRUE);
    ASSERT_TRUE(Joined());
    EXPECT_EQ(Requests("/cgi-bin/conf/getdiscsignew").size(), 1u);

    // An address on the conference host is requested as it is.
    const std::wstring address = links.BaseUrl() + L"/cgi-bin/conf/getdiscsig?ticket=TK-1";
    Join(address.c_str());
    ASSERT_TRUE(Pump([&] { return Requests("/cgi-bin/conf/getdiscsig").size() == 1; }));
    EXPECT_EQ(Requests("/cgi-bin/conf/getdiscsig")[0].query, "ticket=TK-1");

    // The same letters in upper case are no address: the ticket goes into the template.
    Join(L"HTTP-TK");
    ASSERT_TRUE(Pump([&] { return Requests("/cgi-bin/conf/getdiscsig").size() == 2; }));
    EXPECT_EQ(Requests("/cgi-bin/conf/getdiscsig")[1].query, "ticket=HTTP-TK");
}

// A ticket that points elsewhere would take the login cookie with it: nothing is sent.
TEST_F(JoinDiscByTickTest, ATicketAddressOnAnotherHostSendsNothing) {
    host::CWebService other;
    ASSERT_TRUE(other.Start());
    const std::wstring otherHost = hearth::Utf8ToWide(other.BaseUrl());
    for (const std::wstring& address : {otherHost + L"/cgi-bin/conf/getdiscsig?ticket=TK-1",
                                        std::wstring(L"http://localhost:") + std::to_wstring(other.Port()) + L"/x",
                                        std::wstring(L"http://conf.test/x")}) {
        SCOPED_TRACE(address);
        recorder.results.clear();
        Join(address.c_str());
        RunUntilIdle();
        EXPECT_EQ(recorder.results, Strings{"OnJoinDiscResult(22, 0)"});
    }
    Settle();
    EXPECT_EQ(other.RequestCount(), 0u);
    EXPECT_TRUE(links.Server().Requests().empty());
    other.Stop();
}

TEST_F(JoinDiscByTickTest, EachFailureIsItsOwnResult) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const wchar_t* ticket;
        const char* result;
        Strings steps;
    } cases[] = {
        {"an empty ticket", [] {}, L"", "OnJoinDiscResult(21, 0)", {}},
        {"a good reply without a redirect", [] {}, L"TK-unknown", "OnJoinDiscResult(24, 0)",
         {"getsig", "getsig_fail_sigEmpty"}},
        {"a redirect that is no sign link",
         [this] {
             links.Server().SetRoute("/cgi-bin/conf/getdiscsig",
                                     host::WebReply{302, "", "text/plain", "/cgi-bin/other/join?k=SIG"});
             links.Server().SetRoute("/cgi-bin/other/join", host::WebReply{200, R"({"retcode":0})", "application/json", ""});
         },
         L"TK-1", "OnJoinDiscResult(24, 0)", {"getsig", "getsig_fail_sigEmpty"}},
        {"a redirect to another host that does not answer",
         [this] {
             links.Server().SetRoute("/cgi-bin/conf/getdiscsig",
                                     host::WebReply{302, "", "text/plain", "http://127.0.0.1:1/cgi-bin/dc/join?k=SIG"});
         },
         L"TK-1", "OnJoinDiscResult(23, 0)", {"getsig", "getsig_fail"}},
        {"a failed reply without a redirect",
         [this] { links.Server().SetRoute("/cgi-bin/conf/getdiscsig", host::WebReply{500, "", "text/plain", ""}); },
         L"TK-1", "OnJoinDiscResult(23, 0)", {"getsig", "getsig_fail"}},
        {"a failed reply after a sign link still joins",
         [this] {
             links.AddTicket("TK-1", {kDisc, 0, L""});
             links.Server().SetRoute("/cgi-bin/dc/join", host::WebReply{500, "", "text/plain", ""});
         },
         L"TK-1", "OnJoinDiscResult(0, 40001)", {"getsig", "joindisc", "waitupdatedisc"}},
        {"the join answers a failure",
         [this] {
             links.AddTicket("TK-1", {kDisc, 0, L""});
             keelson::sim::SetDiscussJoin(L"SIG-TK-1", {0, -7, L"full", 0, 0, {}, {}});
         },
         L"TK-1", "OnJoinDiscResult(26, 0)", {"getsig", "getsig_success", "joindisc"}},
        {"the join is refused",
         [this] {
             links.AddTicket("TK-1", {kDisc, 0, L""});
             CJMComPtr<com::CComObjectNoLock<CRefusingDiscussMgr>> spMgr;
             com::MakeObject(spMgr);
             Core().RegisterService(com::IidOf<IDiscussMgr>(), static_cast<IDiscussMgr*>(spMgr.p()));
         },
         L"TK-1", "OnJoinDiscResult(25, 0)", {"getsig", "getsig_success", "joindisc", "joindisc_fail"}},
        {"no discussion manager",
         [this] {
             links.AddTicket("TK-1", {kDisc, 0, L""});
             Core().UnregisterService(com::IidOf<IDiscussMgr>());
         },
         L"TK-1", "OnJoinDiscResult(5, 0)", {"getsig", "getsig_success"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keelson::sim::Reset();
        keelson::sim::SetSelfUin(folio::test::kSelfUin);
        keelson::sim::ClearSyncReports();
        recorder.results.clear();
        links.Server().ClearRoutes();
        links.InstallRoutes(links.Server(), links.HostAndPort());
        Core().RegisterService(com::IidOf<IDiscussMgr>(), keelson::sim::NewDiscussMgr());
        c.arrange();
        Join(c.ticket);
        ASSERT_TRUE(Pump([&] {
            Advance(1000);
            return !recorder.results.empty();
        }));
        EXPECT_EQ(recorder.results, Strings{c.result});
        EXPECT_EQ(Steps(), c.steps);
    }
}

TEST_F(JoinDiscByTickTest, ADiscussionThatShowsLateIsLookedForSevenTimes) {
    links.AddTicket("TK-1", {kDisc, 3000, L""});
    Join(L"TK-1");
    ASSERT_TRUE(Joined());
    Settle();
    Advance(1000 + 3 * 800 - 1);  // looks at 1000, 1800, 2600: not known yet
    EXPECT_TRUE(recorder.results.empty());
    Advance(1);  // 3400: known since 3000
    EXPECT_EQ(recorder.results, Strings{"OnJoinDiscResult(0, 40001)"});
    EXPECT_EQ(CountLogs(L"Calyx|CJoinDiscByTick", L"not known yet"), 3u);
}

TEST_F(JoinDiscByTickTest, ADiscussionThatNeverShowsIsAddedAfterTheLastLook) {
    links.AddTicket("TK-1", {kDisc, std::nullopt, L""});
    Join(L"TK-1");
    ASSERT_TRUE(Joined());
    Settle();
    Advance(1000 + 6 * 800 - 1);
    EXPECT_TRUE(recorder.results.empty());
    EXPECT_EQ(CountLogs(L"Calyx|CJoinDiscByTick", L"not known yet"), 6u);
    Advance(1);
    EXPECT_EQ(keelson::sim::DiscussCalls().back(), (DiscussCall{L"add", kDisc, 0, L"", 1}));
    RunUntilIdle();
    EXPECT_EQ(recorder.results, Strings{"OnJoinDiscResult(0, 40001)"});
    EXPECT_EQ(Steps(), (Strings{"getsig", "getsig_success", "joindisc", "waitupdatedisc", "adddiscforhrconf",
                                "adddiscforhrconf_success"}));

    // A refused add: 26.
    keelson::sim::Reset();
    keelson::sim::ClearSyncReports();
    keelson::sim::SetAddRefused(true);
    links.AddTicket("TK-1", {kDisc, std::nullopt, L""});
    recorder.results.clear();
    Join(L"TK-1");
    ASSERT_TRUE(Joined());
    Settle();
    Advance(1000 + 6 * 800);
    EXPECT_EQ(recorder.results, Strings{"OnJoinDiscResult(26, 40001)"});
    EXPECT_EQ(Steps().back(), "adddiscforhrconf_fail");
}

}  // namespace
