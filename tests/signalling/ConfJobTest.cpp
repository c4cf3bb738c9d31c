/*
 * Runs whole conference jobs against a local web server and a simulated UI loop. A job is started
 * through a static Start, completes on the HTTP client's thread, and hands its result to the
 * owner's sink on the loop, so the tests must pump the loop before they look at results. Seen
 * outlives the job and reports what happened on the other thread. The later tests cover the edges:
 * requests that cannot be sent, an owner that leaves early, an answer given later, a loop that is
 * torn down, and no loop at all.
 */
#include "signalling/ConfJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "HostFixture.h"
#include "WebServiceKit.h"
#include "hearth/FmtString.h"
#include "hearth/HttpSim.h"
#include "hearth/sim.h"
#include "keelson/sim.h"
#include "signalling/ConfHost.h"
#include "base/ConfJobSinkAdapter.h"
#include "com/ComObject.h"
#include "module/LibraryModule.h"

namespace {

using folio::testkit::WebServiceKit;

// What a test job saw on the client's thread and what became of it.
struct Seen {
    // Guards the plain fields, which the client's thread writes while the test polls them. The -99
    // presets differ both from a default code of 0 and from the parser's absent marker.
    std::mutex lock;
    bool completed = false;
    std::thread::id completionThread;
    INT httpCode = -99;
    INT retcode = -99;
    INT resultCode = -99;
    std::vector<std::wstring> redirects;
    // Atomic because the job's destructor sets it without taking the lock, on whichever thread
    // drops the last reference.
    std::atomic<bool> destroyed{false};

    bool Completed() {
        std::lock_guard<std::mutex> guard(lock);
        return completed;
    }
};

// A small job: its verdict is the test's, its result goes to OnFeedBack.
class CTestJob : public CConfJob {
public:
    using Verdict = std::function<VPCConfJobResult(ConfJobReply*)>;

    // The entry function of a job.
    static void Start(IConfJobSink* pSink, const CJMStringW& url, std::shared_ptr<Seen> seen, Verdict verdict = {},
                      VPCConfJobResult emFail = VPCConfJobResult_RequestNotSent) {
        // The local pointer ends with Start. From then on the job lives through its running
        // request or its queued task, and nobody else has to keep it; the tests watch destroyed to
        // see that it really goes.
        CJMComPtr<CConfJob> spJob(new CTestJob(pSink, std::move(seen), std::move(verdict)));
        spJob->SetTaskId(77);
        spJob->SetJobName(L"TestJob");
        spJob->RequestCGI(url, emFail);
    }

protected:
    CTestJob(IConfJobSink* pSink, std::shared_ptr<Seen> seen, Verdict verdict)
        : m_spSink(pSink), m_seen(std::move(seen)), m_verdict(std::move(verdict)) {}
    ~CTestJob() override { m_seen->destroyed = true; }

    VPCConfJobResult OnDownloadComplete(ConfJobReply* pReply) override {
        {
            // The lock ends with this block, before the verdict runs. A verdict that looked at
            // Seen through Completed would otherwise lock a non-recursive mutex twice on one
            // thread.
            std::lock_guard<std::mutex> guard(m_seen->lock);
            m_seen->completed = true;
            m_seen->completionThread = std::this_thread::get_id();
            m_seen->httpCode = pReply->httpCode;
            m_seen->retcode = pReply->retcode;
            m_seen->resultCode = pReply->result_code;
        }
        if (m_verdict) return m_verdict(pReply);
        return IsConfJobReplyOk(pReply) ? VPCConfJobResult_Success : VPCConfJobResult_RequestNotSent;
    }
    // Notes the new address and returns S_OK, with which the client goes on to it.
    HRESULT OnRedirected(CHttpClient*, LPCWSTR pszNewUrl, INT) override {
        std::lock_guard<std::mutex> guard(m_seen->lock);
        m_seen->redirects.push_back(pszNewUrl);
        return S_OK;
    }
    void OnNotifyResult(VPCConfJobResult emResult) override {
        // A job may be started without a sink; its result is then dropped.
        if (m_spSink) m_spSink->OnFeedBack(emResult);
    }

private:
    CJMComPtr<IConfJobSink> m_spSink;
    std::shared_ptr<Seen> m_seen;
    Verdict m_verdict;
};

// The owner of a request: gets the result through its sink adapter.
class CJobOwner {
public:
    explicit CJobOwner(std::vector<VPCConfJobResult>& results) : m_results(results) {
        m_spSink->BindOnFeedBack(&CJobOwner::OnFeedBack);
    }
    // The job holds its own reference to the sink adapter, so the adapter can outlive this owner.
    // Teardown cuts the link back, and a late result no longer calls into a destroyed object.
    ~CJobOwner() { m_spSink.Teardown(); }

    IConfJobSink* Sink() { return m_spSink; }
    std::thread::id deliveryThread;

private:
    HRESULT OnFeedBack(VPCConfJobResult emResult) {
        deliveryThread = std::this_thread::get_id();
        m_results.push_back(emResult);
        return S_OK;
    }

    // A reference to the test's vector, not a copy, so the test can still check what was delivered
    // after the owner is gone.
    std::vector<VPCConfJobResult>& m_results;
    CConfJobSinkPtr<CJobOwner> m_spSink{this};
};

host::WebReply JsonReply(int status, std::string body) {
    host::WebReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

constexpr wchar_t kTemplateId[] = L"CONFERENCE_URL_PLUGIN_TestInfo";

class ConfJobTest : public folio::testkit::HostFixture {
protected:
    ConfJobTest() {
        // The cookie is built from this number: 12345 appears there as o0000012345, padded to ten
        // digits.
        keelson::sim::SetSelfUin(12345);
        hearth::sim::SetString(L"Folio", kTemplateId, L"$HOST$/cgi-bin/conf/info?discid=$discid$&ticket=$ticket$");
    }
    ~ConfJobTest() override {
        // The order matters: a worker may still post to the loop, so the workers must finish
        // before the loop is drained. Both happen while the results vector and the web kit still
        // exist, as members are destroyed after this body.
        EXPECT_TRUE(WebServiceKit::WaitForHttpWorkers());
        RunUntilIdle();
        keelson::sim::SetSelfUin(0);
    }

    CJMStringW InfoUrl() {
        CFmtString props;
        props.PropertyDWord(L"discid", 42, L"%lu");
        props.PropertyStr(L"ticket", kTicket);
        return FormatConfUrl(kTemplateId, props);
    }

    // The text of the one completion record.
    std::wstring CompletionRecord() const {
        // Stays empty when no record exists, so a missing record fails the caller's comparison,
        // while a second one is reported here. The rfind call from position 0 is a test for the
        // prefix.
        std::wstring found;
        for (const host::LogEntry& e : Logs()) {
            if (e.tag != L"Calyx|CConfJob" || e.text.rfind(L"CConfJob::OnDownloadCompleteSink", 0) != 0) continue;
            EXPECT_TRUE(found.empty()) << "a second completion record";
            found = e.text;
        }
        return found;
    }

    static constexpr wchar_t kTicket[] = L"TICKET-5c1e9d0a7b3f";

    WebServiceKit web{*this};
    std::vector<VPCConfJobResult> results;
    std::shared_ptr<Seen> seen = std::make_shared<Seen>();
};

TEST_F(ConfJobTest, ARequestCarriesTheCookieAndItsResultComesBackOnTheUiLoop) {
    web.Server().SetRoute("/cgi-bin/conf/info",
                          JsonReply(200, R"({"retcode":0,"result":{"result_code":0,"feedkey":"FK-0a1b2c3d4e5f6a7b"}})"));
    CJobOwner owner(results);
    CTestJob::Start(owner.Sink(), InfoUrl(), seen);

    // The completion arrives on the client's thread; the result waits for the loop.
    ASSERT_TRUE(web.PumpUntil([&] { return seen->Completed(); }));
    // Read before the result is awaited: the request has been answered by now, although the owner
    // may have heard nothing yet.
    const auto requests = web.Server().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/cgi-bin/conf/info");
    EXPECT_EQ(requests[0].query, "discid=42&ticket=TICKET-5c1e9d0a7b3f");
    EXPECT_EQ(requests[0].cookie, "skey=skey-3f9a2c; ;uin=o0000012345; p_skey=pskey-71b0; p_uin=o0000012345;");
    // The two thread checks belong together: the reply is judged off the test's thread, but the
    // owner is called on it, so an owner needs no locking of its own.
    EXPECT_NE(seen->completionThread, std::this_thread::get_id());
    EXPECT_EQ(seen->httpCode, HttpStatus_Ok);
    EXPECT_EQ(seen->retcode, 0);
    EXPECT_EQ(seen->resultCode, 0);

    ASSERT_TRUE(web.PumpUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<VPCConfJobResult>{VPCConfJobResult_Success});
    EXPECT_EQ(owner.deliveryThread, std::this_thread::get_id());
    ASSERT_TRUE(web.PumpUntil([&] { return seen->destroyed.load(); })) << "the job let itself go";

    // Neither the login keys nor the ticket nor the reply's credentials reach the log.
    for (const host::LogEntry& e : Logs()) {
        // These are the values that this request and reply really carried, so finding one in any
        // captured entry means that it was logged unmasked.
        for (const wchar_t* secret : {L"skey-3f9a2c", L"pskey-71b0", L"TICKET-5c1e9d0a7b3f", L"FK-0a1b2c3d4e5f6a7b"})
            EXPECT_EQ(e.text.find(secret), std::wstring::npos) << host::CLogCapture::Format(e);
    }
    // The body is logged as its first three characters and its length: the 72 characters of this
    // reply become {"r***(72).
    EXPECT_EQ(CompletionRecord(), L"CConfJob::OnDownloadCompleteSink, [77][TestJob], cost[0], httpCode[0], retcode[0], "
                                  L"result_code[0], valSize[2], emRet[0], nParseJson[1], {\"r***(72)")
        << LogText();
    EXPECT_TRUE(HasLog(L"TaskLog", L"end, cost[0]")) << "the delivery ran as a logged task";
}

TEST_F(ConfJobTest, AFailedReplyIsTheJobsToJudge) {
    web.Server().SetRoute("/cgi-bin/conf/info", JsonReply(200, R"({"retcode":5,"result":{"result_code":0}})"));
    CJobOwner owner(results);
    // No verdict is passed, so the job's default applies: retcode 5 makes the reply not good, and
    // the job itself returns RequestNotSent although the request was sent and answered.
    CTestJob::Start(owner.Sink(), InfoUrl(), seen);
    ASSERT_TRUE(web.PumpUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<VPCConfJobResult>{VPCConfJobResult_RequestNotSent});
    EXPECT_EQ(seen->retcode, 5);
    EXPECT_EQ(seen->resultCode, -1777789) << "parsed without one";
}

TEST_F(ConfJobTest, AnUnusableAnswerIsNotParsed) {
    // The body would parse well and has no result_code, which parsing would mark as -1777789. The
    // 0 expected below therefore proves that an HTTP 500 body is never parsed. In the record,
    // nParseJson[-1] and the empty text say the same, and emRet[60] is the job's own verdict.
    web.Server().SetRoute("/cgi-bin/conf/info", JsonReply(500, R"({"retcode":0})"));
    CJobOwner owner(results);
    CTestJob::Start(owner.Sink(), InfoUrl(), seen);
    ASSERT_TRUE(web.PumpUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<VPCConfJobResult>{VPCConfJobResult_RequestNotSent});
    EXPECT_EQ(seen->httpCode, HttpStatus_HttpError);
    EXPECT_EQ(seen->retcode, 0);
    EXPECT_EQ(seen->resultCode, 0);
    EXPECT_EQ(CompletionRecord(), L"CConfJob::OnDownloadCompleteSink, [77][TestJob], cost[0], httpCode[2], retcode[0], "
                                  L"result_code[0], valSize[0], emRet[60], nParseJson[-1], ")
        << LogText();
}

TEST_F(ConfJobTest, TheJobHearsOfRedirects) {
    // The server sends a relative location; the job must be told the absolute address, with the
    // host put in front.
    web.Server().SetRoute("/cgi-bin/conf/info", host::WebReply{302, "", "text/plain", "/cgi-bin/dc/sign?k=SIG"});
    web.Server().SetRoute("/cgi-bin/dc/sign", JsonReply(200, R"({"retcode":0})"));
    CJobOwner owner(results);
    CTestJob::Start(owner.Sink(), InfoUrl(), seen);
    ASSERT_TRUE(web.PumpUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<VPCConfJobResult>{VPCConfJobResult_Success});
    std::lock_guard<std::mutex> guard(seen->lock);
    EXPECT_EQ(seen->redirects, std::vector<std::wstring>{web.Host() + L"/cgi-bin/dc/sign?k=SIG"});
}

// In each row the request fails before anything reaches the server, as the final request count of
// 0 confirms. The fail code 22 differs from the default RequestNotSent, which shows that the
// caller's own value comes back.
TEST_F(ConfJobTest, WhatCannotBeSentDeliversTheFailResultOnTheLoop) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::wstring url;
    } cases[] = {
        {"no login information", [&] { web.OfferLoginInfo(false); }, InfoUrl().str()},
        {"the client refuses", [] { hearth::sim::SetHttpRefuseRequests(true); }, InfoUrl().str()},
        {"plain http to another host", [] {}, L"http://conf.test/cgi-bin/conf/info?ticket=x"},
        {"no address", [] {}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        // A fresh record for each row: destroyed is never reset, so a reused one would pass from
        // the second row on without proving anything.
        seen = std::make_shared<Seen>();
        c.arrange();
        CJobOwner owner(results);
        CTestJob::Start(owner.Sink(), c.url.c_str(), seen, {}, static_cast<VPCConfJobResult>(22));
        // RequestCGI must return before the owner hears of the failure, so a caller is not called
        // back in the middle of starting a job.
        EXPECT_TRUE(results.empty()) << "posted, not delivered at once";
        RunUntilIdle();
        EXPECT_EQ(results, std::vector<VPCConfJobResult>{static_cast<VPCConfJobResult>(22)});
        EXPECT_TRUE(seen->destroyed);
        // Both switches are put back whichever row ran, so one row's obstacle cannot explain the
        // next row's failure.
        web.OfferLoginInfo(true);
        hearth::sim::SetHttpRefuseRequests(false);
    }
    EXPECT_EQ(web.Server().RequestCount(), 0u);
}

TEST_F(ConfJobTest, AnOwnerThatGoesAwayWhileTheRequestRunsHearsNothing) {
    web.Server().SetRoute("/cgi-bin/conf/info", JsonReply(200, R"({"retcode":0})"));
    // Holding the reply pins the order: the request has reached the server, yet the job cannot
    // complete until the owner is gone.
    web.Server().HoldReplies(true);
    {
        auto owner = std::make_unique<CJobOwner>(results);
        CTestJob::Start(owner->Sink(), InfoUrl(), seen);
        ASSERT_TRUE(web.PumpUntil([&] { return web.Server().HeldCount() == 1; }));
        owner.reset();
    }
    web.Server().HoldReplies(false);
    ASSERT_TRUE(web.PumpUntil([&] { return seen->destroyed.load(); }));
    // The job still ran to its end; it was only the delivery that found no owner. The results
    // vector belongs to the fixture and can be read after the owner's destruction.
    EXPECT_TRUE(seen->Completed());
    EXPECT_TRUE(results.empty());
}

// A job that answers later: its reply starts a timed step that delivers.
class CLaterJob : public CConfJob {
public:
    static void Start(IConfJobSink* pSink, const CJMStringW& url, std::shared_ptr<Seen> seen) {
        CJMComPtr<CConfJob> spJob(new CLaterJob(pSink, std::move(seen)));
        spJob->SetJobName(L"LaterJob");
        spJob->RequestCGI(url, VPCConfJobResult_RequestNotSent);
    }

private:
    CLaterJob(IConfJobSink* pSink, std::shared_ptr<Seen> seen) : m_spSink(pSink), m_seen(std::move(seen)) {}
    ~CLaterJob() override { m_seen->destroyed = true; }

    VPCConfJobResult OnDownloadComplete(ConfJobReply*) override {
        // Queues Step(6) to run 1000 ms later. It is posted before completed is set, so a test
        // that sees Completed knows that the step is already queued.
        PostTask(&CLaterJob::Step, 1000, 6);
        std::lock_guard<std::mutex> guard(m_seen->lock);
        m_seen->completed = true;
        // Pending means that no result is delivered now. The queued step keeps the job alive and
        // has to call NotifyResult itself, or the owner would never hear anything.
        return VPCConfJobResult_Pending;
    }
    void Step(int nResult) { NotifyResult(static_cast<VPCConfJobResult>(nResult)); }
    void OnNotifyResult(VPCConfJobResult emResult) override {
        if (m_spSink) m_spSink->OnFeedBack(emResult);
    }

    CJMComPtr<IConfJobSink> m_spSink;
    std::shared_ptr<Seen> m_seen;
};

TEST_F(ConfJobTest, AJobThatAnswersLaterDeliversFromItsOwnTimedStep) {
    web.Server().SetRoute("/cgi-bin/conf/info", JsonReply(200, R"({"retcode":0})"));
    CJobOwner owner(results);
    CLaterJob::Start(owner.Sink(), InfoUrl(), seen);
    ASSERT_TRUE(web.PumpUntil([&] { return seen->Completed(); }));
    // The worker must be done and its posts taken in before the clock moves, so that the delay is
    // measured from a settled state.
    ASSERT_TRUE(WebServiceKit::WaitForHttpWorkers());
    RunUntilIdle();
    // The step is due at 1000 ms: nothing may happen after 999, and one more millisecond delivers
    // the 6, which is NoConfService.
    Advance(999);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(seen->destroyed);
    Advance(1);
    EXPECT_EQ(results, std::vector<VPCConfJobResult>{VPCConfJobResult_NoConfService});
    EXPECT_TRUE(seen->destroyed);
}

// The host shuts its UI loop down with a job's next step still queued: the job goes with the
// loop and no longer holds the library.
TEST(ConfJobLoopTeardown, AJobWhoseTaskIsStillQueuedGoesWithTheLoop) {
    struct Case {
        const char* name;
        std::function<void(IConfJobSink*, const CJMStringW&, std::shared_ptr<Seen>)> start;
    } cases[] = {
        {"its result", [](IConfJobSink* pSink, const CJMStringW& url,
                          std::shared_ptr<Seen> seen) { CTestJob::Start(pSink, url, std::move(seen)); }},
        {"its own later step", [](IConfJobSink* pSink, const CJMStringW& url,
                                  std::shared_ptr<Seen> seen) { CLaterJob::Start(pSink, url, std::move(seen)); }},
    };
    ASSERT_EQ(com::AtlModule(), &Folio::Module()) << "jobs lock the library's one module";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The baseline for each row: nothing may hold the library yet, or the S_FALSE further down
        // could come from something other than this job.
        ASSERT_EQ(::DllCanUnloadNow(), S_OK);
        std::vector<VPCConfJobResult> results;
        auto seen = std::make_shared<Seen>();
        CJobOwner owner(results);
        // The host is a local object instead of a fixture base, so the test can destroy it while a
        // task is still queued. The owner is declared earlier and outlives it, which means that an
        // empty results vector is not due to a missing owner.
        auto host = std::make_unique<folio::testkit::HostHarness>();
        {
            WebServiceKit web(*host);
            web.Server().SetRoute("/cgi-bin/conf/info", JsonReply(200, R"({"retcode":0})"));
            c.start(owner.Sink(), web.Host() + L"/cgi-bin/conf/info", seen);
            // Waits for the workers without running the loop. The job has completed, but its next
            // task stays in the queue, which the pending count of 1 confirms.
            ASSERT_TRUE(WebServiceKit::WaitForHttpWorkers());
        }
        ASSERT_TRUE(seen->Completed());
        ASSERT_EQ(host->Loop().PendingCount(), 1u);
        EXPECT_EQ(::DllCanUnloadNow(), S_FALSE) << "a job on its way holds the library";
        // Destroying the queued task drops the last reference to the job without running it: the
        // job is destroyed, no result is delivered, and the module can be unloaded again.
        host.reset();  // the core and then the loop go, the job's task unrun
        EXPECT_TRUE(seen->destroyed);
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(::DllCanUnloadNow(), S_OK);
    }
}

// Without a UI loop (and without a core) the failure is delivered inside RequestCGI.
TEST(ConfJobWithoutLoop, DeliversAtOnceOnTheCallingThread) {
    // The precondition of this test: a loop left on this thread would make the job post its
    // failure instead.
    ASSERT_EQ(Quillon::MessageLoop::Current(), nullptr);
    std::vector<VPCConfJobResult> results;
    auto seen = std::make_shared<Seen>();
    CJobOwner owner(results);
    CTestJob::Start(owner.Sink(), L"https://conf.test/cgi-bin/conf/info", seen, {}, static_cast<VPCConfJobResult>(9));
    // Checked right after Start with nothing pumped, so both the delivery and the job's
    // destruction must have happened inside that call.
    EXPECT_EQ(results, std::vector<VPCConfJobResult>{static_cast<VPCConfJobResult>(9)});
    EXPECT_TRUE(seen->destroyed);
}

}  // namespace
