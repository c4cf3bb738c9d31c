/*
 * Runs the HTTP client against a small local web server and checks what it sends, returns and
 * reports. Notices travel two ways: to a COM sink, called on a worker thread, or to a download
 * sink, called on the thread that runs the message loop. The fixture starts a new server for each
 * test and afterwards waits until no worker is left. Requests run beside the test, so a test waits
 * for a notice or a state before it reads results, and holds or stalls replies where it needs a
 * request to be in flight.
 */
#include "hearth/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "WebService.h"
#include "com/ComObject.h"
#include "hearth/HttpSim.h"
#include "hearth/StrConv.h"
#include "hearth/DataUtil.h"
#include "quillon/MessageLoop.h"

namespace {

using namespace std::chrono_literals;

struct Notice {
    enum Kind { Redirected, Complete } kind;
    INT value = 0;  // the status, or the redirect's HTTP code
    std::wstring url;
    std::thread::id thread;
    // Serves to compare identity; the client may already be deleted when a test reads the notice.
    CHttpClient* client = nullptr;
};

// Notes what the worker thread tells it while the test's thread waits and reads, so the notices,
// the body and the completed flag are touched under the lock.
class CRecordingSink : public com::CComObjectRootEx, public IHttpClientSink_ {
public:
    FOLIO_COM_MAP(CRecordingSink, IHttpClientSink_)

    HRESULT STDMETHODCALLTYPE OnDownloadComplete(CHttpClient* pClient, INT nStatus) override {
        // What a sink reads of the answer it is told about.
        const BYTE* data = nullptr;
        DWORD size = 0;
        std::string body;
        // The bytes are copied at once, because the pointer leads into the client's own buffer and
        // onComplete may delete the client on the next line.
        if (pClient->GetDownloadBuffer(&data, &size) && data != nullptr) body.assign(reinterpret_cast<const char*>(data), size);
        // Runs before Add wakes the waiting test, so the hook has finished when WaitComplete
        // returns. It also runs outside the lock. From here on pClient is stored but not used to
        // reach the client.
        if (onComplete) onComplete(pClient);
        Add({Notice::Complete, nStatus, L"", std::this_thread::get_id(), pClient}, body);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnRedirected(CHttpClient* pClient, LPCWSTR pszNewUrl, INT nHttpCode) override {
        Add({Notice::Redirected, nHttpCode, pszNewUrl, std::this_thread::get_id(), pClient}, "");
        return S_OK;
    }

    // Waits (in real time) until the completion notice came.
    bool WaitComplete(std::chrono::milliseconds limit = 10s) {
        // The condition is tested before the first wait, so a completion that came earlier is not
        // missed, and again after each wake-up. False means that the limit ran out.
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, limit, [this] { return completed; });
    }
    // Returns a copy, which the test can read without holding the lock while the worker may still
    // add to the list.
    std::vector<Notice> Notices() {
        std::lock_guard<std::mutex> guard(lock);
        return notices;
    }
    std::string Body() {
        std::lock_guard<std::mutex> guard(lock);
        return body;
    }

    // Must be set before the request starts, since the worker's thread reads it without the lock.
    std::function<void(CHttpClient*)> onComplete;

private:
    // The notice, the flag and the body change under one hold of the lock, so a test that sees the
    // completion also sees its body.
    void Add(Notice notice, const std::string& text) {
        std::lock_guard<std::mutex> guard(lock);
        notices.push_back(std::move(notice));
        if (notices.back().kind == Notice::Complete) {
            completed = true;
            body = text;
        }
        changed.notify_all();
    }

    std::mutex lock;
    std::condition_variable changed;
    std::vector<Notice> notices;
    std::string body;
    // Not set back again, so WaitComplete is good for one request; a test with several requests
    // makes a new sink for each.
    bool completed = false;
};

using RecordingSink = com::CComObjectNoLock<CRecordingSink>;

CJMComPtr<RecordingSink> NewSink() {
    CJMComPtr<RecordingSink> sink;
    EXPECT_EQ(com::MakeObject(sink), S_OK);
    return sink;
}

// Polls for states that have nothing to wait on. The condition comes before the clock, so one that
// already holds returns without a sleep. The steady clock keeps the limit right when the system
// time is changed.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server_.Start()); }
    // The refusal switch and the body limit apply beyond a single client, so they are put back
    // here, which also happens after a failed test. Clients local to the test body are gone by
    // now, so the worker count has to fall to zero.
    void TearDown() override {
        hearth::sim::SetHttpRefuseRequests(false);
        hearth::sim::SetHttpBodyLimit(0);
        server_.Stop();
        EXPECT_TRUE(WaitUntil([] { return hearth::sim::HttpWorkersRunning() == 0; })) << "a worker thread was left";
    }

    // The server must have been started, because its base address is part of the result.
    std::wstring Url(const std::string& pathAndQuery) const {
        return hearth::Utf8ToWide(server_.BaseUrl() + pathAndQuery);
    }

    host::CWebService server_;
};

TEST_F(HttpClientTest, GetsTheBodyWithTheCookieAndReportsOnItsOwnThread) {
    server_.SetRoute("/cgi/info", host::WebReply{200, R"({"retcode":0})", "application/json", ""});
    auto sink = NewSink();
    CHttpClient client;
    // The pieces are joined in the order they were added, and each brings its own separator.
    client.AddCookie(L"skey=abc; ");
    client.AddCookie(L"uin=o0000012345; ");
    client.SetEventMask(kHttpEventResult);

    ASSERT_EQ(client.DownloadToBuffer(Url("/cgi/info?a=1&b=%E4%B8%AD").c_str(), 0, sink), HttpStart_Started);
    ASSERT_TRUE(sink->WaitComplete());

    const auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/cgi/info");
    // The query arrives with its percent signs as written, neither decoded nor escaped a second
    // time.
    EXPECT_EQ(requests[0].query, "a=1&b=%E4%B8%AD");
    // The server drops the trailing white space of a header value.
    EXPECT_EQ(requests[0].cookie, "skey=abc; uin=o0000012345;");

    const auto notices = sink->Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Notice::Complete);
    EXPECT_EQ(notices[0].value, HttpStatus_Ok);
    EXPECT_EQ(notices[0].client, &client);
    EXPECT_NE(notices[0].thread, std::this_thread::get_id());
    EXPECT_EQ(sink->Body(), R"({"retcode":0})");

    const BYTE* data = nullptr;
    DWORD size = 0;
    // The completion notice alone doesn't say that the client has stopped running. Outside the
    // notice the body is refused while a request runs, so the test waits for the flag before it
    // asks.
    ASSERT_TRUE(WaitUntil([&] { return client.IsRunning() == FALSE; }));
    ASSERT_EQ(client.GetDownloadBuffer(&data, &size), TRUE);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), R"({"retcode":0})");
    EXPECT_EQ(client.GetResponseCode(), 200);
    CJMStringW type;
    ASSERT_EQ(client.GetResponseHeader("content-type", type), TRUE);
    EXPECT_EQ(type.str(), L"application/json");
}

TEST_F(HttpClientTest, WithoutACookieSendsNoCookieHeader) {
    server_.SetRoute("/x", host::WebReply{});
    auto sink = NewSink();
    CHttpClient client;
    client.SetEventMask(kHttpEventResult);
    ASSERT_EQ(client.DownloadToBuffer(Url("/x").c_str(), 0, sink), HttpStart_Started);
    ASSERT_TRUE(sink->WaitComplete());
    // An ASSERT, because the next line reads the first element and needs it to exist.
    ASSERT_EQ(server_.RequestCount(), 1u);
    EXPECT_FALSE(server_.Requests()[0].hasCookie);
}

TEST_F(HttpClientTest, CompletionStatusFollowsTheAnswer) {
    server_.SetRoute("/ok", host::WebReply{200, "{}", "application/json", ""});
    server_.SetRoute("/accepted", host::WebReply{202, "{}", "application/json", ""});
    server_.SetRoute("/broken", host::WebReply{500, "oops", "text/plain", ""});
    server_.SetRoute("/big", host::WebReply{200, std::string(4096, 'x'), "text/plain", ""});
    host::CWebService closed;
    ASSERT_TRUE(closed.Start());
    // The address has to be taken while the server still runs.
    const std::string closedUrl = closed.BaseUrl() + "/none";
    closed.Stop();  // nobody listens on its port any more

    // The status sorts the outcome, while httpCode keeps the number the server sent. So a body
    // over the limit still shows 200 and a refused connection shows 0, as no answer came. A
    // bodyLimit of 0 means no limit: the two-byte bodies pass with it.
    struct Case {
        const char* name;
        std::wstring url;
        DWORD bodyLimit;
        INT status;
        INT httpCode;
    } cases[] = {
        {"200", Url("/ok"), 0, HttpStatus_Ok, 200},
        {"another 2xx", Url("/accepted"), 0, HttpStatus_OtherSuccess, 202},
        {"500", Url("/broken"), 0, HttpStatus_HttpError, 500},
        {"no route", Url("/missing"), 0, HttpStatus_HttpError, 404},
        {"refused connection", hearth::Utf8ToWide(closedUrl), 0, HttpStatus_Transport, 0},
        {"body over the limit", Url("/big"), 1000, HttpStatus_TooLarge, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hearth::sim::SetHttpBodyLimit(c.bodyLimit);
        auto sink = NewSink();
        CHttpClient client;
        client.SetEventMask(kHttpEventResult);
        ASSERT_EQ(client.DownloadToBuffer(c.url.c_str(), 0, sink), HttpStart_Started);
        ASSERT_TRUE(sink->WaitComplete());
        const auto notices = sink->Notices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].value, c.status);
        ASSERT_TRUE(WaitUntil([&] { return client.IsRunning() == FALSE; }));
        EXPECT_EQ(client.GetResponseCode(), c.httpCode);
    }
}

TEST_F(HttpClientTest, FollowsRedirectsTellingEachAndKeepsTheCookieToItsOrigin) {
    // A second server listens on a port of its own, and a different port is enough to make another
    // origin.
    host::CWebService other;
    ASSERT_TRUE(other.Start());
    other.SetRoute("/sign", host::WebReply{200, "signed", "text/plain", ""});
    // The first redirect gives a path, which has to be resolved against the address of the
    // request. The second gives a full address on the other server.
    server_.SetRoute("/start", host::WebReply{302, "", "text/plain", "/next?x=1"});
    server_.SetRoute("/next", host::WebReply{301, "", "text/plain", other.BaseUrl() + "/sign?k=SIG"});

    auto sink = NewSink();
    CHttpClient client;
    client.AddCookie(L"skey=secret; ");
    ASSERT_TRUE(client.SetRequestHeader(L"X-Range-Key", L"k1"));
    client.SetEventMask(kHttpEventResult);
    ASSERT_EQ(client.DownloadToBuffer(Url("/start").c_str(), 0, sink), HttpStart_Started);
    ASSERT_TRUE(sink->WaitComplete());

    const auto notices = sink->Notices();
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].kind, Notice::Redirected);
    EXPECT_EQ(notices[0].value, 302);
    EXPECT_EQ(notices[0].url, Url("/next?x=1"));
    EXPECT_EQ(notices[1].kind, Notice::Redirected);
    EXPECT_EQ(notices[1].value, 301);
    EXPECT_EQ(notices[1].url, hearth::Utf8ToWide(other.BaseUrl() + "/sign?k=SIG"));
    EXPECT_EQ(notices[2].kind, Notice::Complete);
    EXPECT_EQ(notices[2].value, HttpStatus_Ok);
    EXPECT_EQ(sink->Body(), "signed");

    const auto own = server_.Requests();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[1].path, "/next");
    // This hop stays on the same origin, so the cookie goes along; the request to the other server
    // below must come without it.
    EXPECT_EQ(own[1].cookie, "skey=secret;");
    const auto foreign = other.Requests();
    ASSERT_EQ(foreign.size(), 1u);
    EXPECT_EQ(foreign[0].query, "k=SIG");
    EXPECT_FALSE(foreign[0].hasCookie) << "the cookie went to another origin";
    auto hasHeader = [](const host::WebRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.headers)
            if (key == name) return true;
        return false;
    };
    EXPECT_TRUE(hasHeader(own[1], "X-Range-Key"));
    EXPECT_FALSE(hasHeader(foreign[0], "X-Range-Key")) << "a request header went to another origin";
    ASSERT_TRUE(WaitUntil([&] { return client.IsRunning() == FALSE; }));
    // The address after the last redirect, not the one that was asked for.
    EXPECT_EQ(client.GetEffectiveUrl().str(), hearth::Utf8ToWide(other.BaseUrl() + "/sign?k=SIG"));
}

TEST_F(HttpClientTest, EndlessRedirectsEndAsABadRedirect) {
    server_.SetRoute("/loop", host::WebReply{302, "", "text/plain", "/loop"});
    auto sink = NewSink();
    CHttpClient client;
    client.SetEventMask(kHttpEventResult);
    ASSERT_EQ(client.DownloadToBuffer(Url("/loop").c_str(), 0, sink), HttpStart_Started);
    ASSERT_TRUE(sink->WaitComplete());
    const auto notices = sink->Notices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().value, HttpStatus_BadRedirect);
    EXPECT_EQ(notices.size(), 11u);  // ten redirects followed, then the end
    // The first request and ten followed redirects. The answer to the eleventh is a redirect too,
    // but it is not told as one: ten redirect notices and the completion make the eleven above.
    EXPECT_EQ(server_.RequestCount(), 11u);
}

TEST_F(HttpClientTest, RefusesWhatItCannotStart) {
    auto sink = NewSink();
    CHttpClient client;
    client.SetEventMask(kHttpEventResult);
    // What can't start is told by the return value alone. The sink hears nothing and no request
    // reaches the server, which the checks below confirm.
    EXPECT_EQ(client.DownloadToBuffer(nullptr, 0, sink), HttpStart_BadUrl);
    EXPECT_EQ(client.DownloadToBuffer(L"", 0, sink), HttpStart_BadUrl);
    EXPECT_EQ(client.DownloadToBuffer(L"ftp://127.0.0.1/file", 0, sink), HttpStart_BadUrl);
    EXPECT_EQ(client.DownloadToBuffer(L"not a url", 0, sink), HttpStart_BadUrl);
    hearth::sim::SetHttpRefuseRequests(true);
    EXPECT_EQ(client.DownloadToBuffer(Url("/x").c_str(), 0, sink), HttpStart_NotStarted);
    hearth::sim::SetHttpRefuseRequests(false);
    EXPECT_EQ(server_.RequestCount(), 0u);
    EXPECT_TRUE(sink->Notices().empty());

    // Holding the reply keeps the first request in flight, so the Busy answer and the refused body
    // don't depend on timing.
    server_.HoldReplies(true);
    ASSERT_EQ(client.DownloadToBuffer(Url("/x").c_str(), 0, sink), HttpStart_Started);
    EXPECT_EQ(client.DownloadToBuffer(Url("/y").c_str(), 0, sink), HttpStart_Busy);
    const BYTE* data = nullptr;
    DWORD size = 0;
    EXPECT_EQ(client.GetDownloadBuffer(&data, &size), FALSE) << "no body while the request runs";
    server_.HoldReplies(false);
    // The refused second start leaves the first request alone. No route is set for /x in this
    // test, and an error answer completes just the same.
    ASSERT_TRUE(sink->WaitComplete());
}

TEST_F(HttpClientTest, CancelStopsAtOnceAndNothingIsToldAfterwards) {
    server_.SetRoute("/slow", host::WebReply{200, "late", "text/plain", ""});
    server_.HoldReplies(true);
    auto sink = NewSink();
    {
        CHttpClient client;
        client.SetEventMask(kHttpEventResult);
        ASSERT_EQ(client.DownloadToBuffer(Url("/slow").c_str(), 0, sink), HttpStart_Started);
        // Makes sure that Cancel meets a request already waiting for its answer, not one that has
        // yet to connect.
        ASSERT_TRUE(WaitUntil([&] { return server_.HeldCount() == 1; }));
        const auto before = std::chrono::steady_clock::now();
        client.Cancel();
        EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms) << "Cancel waited for the transfer";
        EXPECT_EQ(client.IsRunning(), FALSE);
    }
    // The one reference left is the test's own pointer; the client is destroyed at the end of the
    // block above.
    EXPECT_EQ(sink->RefCount(), 1u) << "the worker still holds the sink";
    server_.HoldReplies(false);
    // Nothing can signal a notice that must not come, so the released reply gets a short time in
    // which a wrong one would show.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(sink->Notices().empty());
}

TEST_F(HttpClientTest, WithoutTheResultEventNothingIsTold) {
    server_.SetRoute("/x", host::WebReply{});
    auto sink = NewSink();
    CHttpClient client;
    // The sink is passed, but no event mask is set, and by default the result event is off.
    ASSERT_EQ(client.DownloadToBuffer(Url("/x").c_str(), 0, sink), HttpStart_Started);
    ASSERT_TRUE(WaitUntil([&] { return client.IsRunning() == FALSE; }));
    // Once no worker is left, no late notice can follow, so the empty list below is final.
    ASSERT_TRUE(WaitUntil([] { return hearth::sim::HttpWorkersRunning() == 0; }));
    EXPECT_TRUE(sink->Notices().empty());
    EXPECT_EQ(server_.RequestCount(), 1u);
}

TEST_F(HttpClientTest, ASinkMayDestroyTheClientInsideTheCompletion) {
    server_.SetRoute("/x", host::WebReply{200, "bye", "text/plain", ""});
    auto sink = NewSink();
    // A raw pointer, because the hook below deletes the client on the worker's thread. After the
    // start the test must not touch it again.
    auto* client = new CHttpClient;
    sink->onComplete = [](CHttpClient* c) { delete c; };
    client->SetEventMask(kHttpEventResult);
    ASSERT_EQ(client->DownloadToBuffer(Url("/x").c_str(), 0, sink), HttpStart_Started);
    ASSERT_TRUE(sink->WaitComplete());
    EXPECT_EQ(sink->Body(), "bye");
    // TearDown checks that the worker still ends.
}

// The download sink's notices, written down on the loop's thread.
class CRecordingDownloadSink : public CJMHttpDownloadSink {
public:
    struct Heard {
        char kind;  // 'c'onnected, 'p'rogress, 'd'one, 'e'rror
        // For 'p' these are the progress and its maximum. For 'd' and 'e' the first holds the
        // code, where 0 on a 'd' means success, and the second stays 0.
        DWORD a = 0;
        DWORD b = 0;
        std::thread::id thread;
        std::size_t bufferSize = 0;  // what GetDownloadedBuffer gave at that moment
    };
    HRESULT OnConnected(CHttpClient* pClient) override { return Note('c', pClient, 0, 0); }
    HRESULT OnProgress(CHttpClient* pClient, DWORD dwProgress, DWORD dwMax) override {
        return Note('p', pClient, dwProgress, dwMax);
    }
    HRESULT OnDownloadComplete(CHttpClient* pClient, DWORD dwError) override { return Note('d', pClient, dwError, 0); }
    HRESULT OnError(CHttpClient* pClient, DWORD dwCode) override { return Note('e', pClient, dwCode, 0); }

    bool Ended() const { return !heard.empty() && (heard.back().kind == 'd' || heard.back().kind == 'e'); }
    // Runs of the same kind count once, so c, p, p, p, d gives "cpd". How many progress notices
    // come depends on how the bytes arrive, and a test can't rely on that.
    std::string Kinds() const {
        std::string kinds;
        for (const Heard& h : heard)
            if (kinds.empty() || kinds.back() != h.kind) kinds += h.kind;
        return kinds;
    }

    // Needs no lock, because the notices arrive on the thread that runs the loop, which is the
    // test's own.
    std::vector<Heard> heard;
    std::function<void(CHttpClient*, char)> then;

private:
    // The buffer is read and the notice stored before the hook runs, because the hook may delete
    // the client. Nothing after it may use the client.
    HRESULT Note(char kind, CHttpClient* client, DWORD a, DWORD b) {
        std::vector<BYTE> bytes;
        client->GetDownloadedBuffer(bytes);
        heard.push_back({kind, a, b, std::this_thread::get_id(), bytes.size()});
        if (then) then(client, kind);
        return S_OK;
    }
};

class HttpDownloadSinkTest : public HttpClientTest {
protected:
    // Runs the loop until `done` or the time-out.
    bool Pump(const std::function<bool()>& done) {
        // Notices reach the sink when the loop runs on this thread. A bare WaitUntil would sleep
        // here while they stay queued, so each round first empties the loop and then tests the
        // condition.
        return WaitUntil([&] {
            loop_.RunUntilIdle();
            return done();
        });
    }

    // As a member it exists before any test body starts a request and lasts until after TearDown.
    Quillon::MessageLoop loop_;
};

TEST_F(HttpDownloadSinkTest, RangesHeadersAndTheCustomDataGoWithTheRequestAndNoticesComeOnTheLoop) {
    std::string file(5000, 'x');
    // Letters that change from byte to byte reveal a body cut at the wrong place. The range starts
    // at offset 100, and 100 % 26 = 22, so its first letter is 'w'.
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>('a' + i % 26);
    host::WebReply stored{200, file, "application/octet-stream", ""};
    stored.ranged = true;
    server_.SetRoute("/file", stored);

    // Declared before the client, so it is destroyed after it and the pointer given to
    // SetUIInterface stays valid for the client's whole life.
    CRecordingDownloadSink sink;
    CHttpClient client;
    client.AddCookie(L"own=1");
    // Holds back the cookie added with AddCookie. The Cookie header set below is sent in its
    // place.
    client.SetWithCookie(FALSE);
    // Both ends of a range count, so 100-1099 asks for 1000 bytes. The line end at the close is
    // accepted and cut off, as the server's view of the header shows further down.
    ASSERT_TRUE(client.SetRequestHeader(L"Range", L"bytes=100-1099\r\n"));
    ASSERT_TRUE(client.SetRequestHeader(L"Cookie", L"skey=k; "));
    CJMComPtr<IJMData> bag;
    ASSERT_TRUE(Util::Data::CreateJMData(&bag));
    bag->SetDWord("dwSize", 1000);
    client.SetCustomData(bag);
    client.SetEventMask(0x3A);
    client.SetUIInterface(&sink);
    ASSERT_EQ(client.DownloadToBuffer(Url("/file").c_str(), 0), HttpStart_Started);
    ASSERT_TRUE(Pump([&] { return sink.Ended(); }));

    EXPECT_EQ(sink.Kinds(), "cpd");
    for (const auto& h : sink.heard) EXPECT_EQ(h.thread, std::this_thread::get_id());
    EXPECT_EQ(sink.heard.back().a, 0u);
    // The entry before the closing 'd' is the last progress notice. Its maximum is the 1000 bytes
    // of the range, not the 5000 of the file.
    const auto& lastProgress = sink.heard[sink.heard.size() - 2];
    EXPECT_EQ(lastProgress.a, 1000u);
    EXPECT_EQ(lastProgress.b, 1000u);
    std::vector<BYTE> body;
    ASSERT_TRUE(client.GetDownloadedBuffer(body));
    EXPECT_EQ(std::string(body.begin(), body.end()), file.substr(100, 1000));
    EXPECT_EQ(client.GetResponseCode(), 206);

    const auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].range, "bytes=100-1099");
    EXPECT_EQ(requests[0].cookie, "skey=k;");  // the own cookie stays home (the server trims the space)
    CJMComPtr<IJMData> kept;
    ASSERT_TRUE(client.GetCustomData(&kept));
    DWORD dwSize = 0;
    kept->GetDWord("dwSize", &dwSize);
    EXPECT_EQ(dwSize, 1000u);
}

TEST_F(HttpDownloadSinkTest, HeadersThatWouldBreakTheirLineAreRefused) {
    CHttpClient client;
    // A line break inside a value would let the rest pass for a header of its own. The names below
    // fail for a line break, for being empty and for a colon, which would end the name early.
    EXPECT_FALSE(client.SetRequestHeader(L"Cookie", L"a=1\r\nX-Evil: 1"));
    EXPECT_FALSE(client.SetRequestHeader(L"Co\nokie", L"a"));
    EXPECT_FALSE(client.SetRequestHeader(L"", L"a"));
    EXPECT_FALSE(client.SetRequestHeader(L"A:B", L"a"));
    // A single line end at the very end is let through, since nothing follows it.
    EXPECT_TRUE(client.SetRequestHeader(L"Range", L"bytes=0-\r\n"));
}

TEST_F(HttpDownloadSinkTest, ErrorsAndHttpFailuresReachTheirOwnNotice) {
    server_.SetRoute("/missing", host::WebReply{404, "no", "text/plain", ""});
    CRecordingDownloadSink sink;
    CHttpClient client;
    client.SetEventMask(0x3A);
    client.SetUIInterface(&sink);
    ASSERT_EQ(client.DownloadToBuffer(Url("/missing").c_str(), 0), HttpStart_Started);
    ASSERT_TRUE(Pump([&] { return sink.Ended(); }));
    // A 404 is still an answer, so it arrives as a completion with the HTTP code as its number.
    // The error notice is for requests that got no answer, as in the second half.
    EXPECT_EQ(sink.heard.back().kind, 'd');
    EXPECT_EQ(sink.heard.back().a, 404u);

    host::CWebService closed;
    ASSERT_TRUE(closed.Start());
    const std::wstring gone = hearth::Utf8ToWide(closed.BaseUrl() + "/x");
    closed.Stop();
    // The same client is used again with a new sink, so the notices of the first request don't mix
    // with these.
    CRecordingDownloadSink failed;
    client.SetUIInterface(&failed);
    ASSERT_EQ(client.DownloadToBuffer(gone.c_str(), 0), HttpStart_Started);
    ASSERT_TRUE(Pump([&] { return failed.Ended(); }));
    // No connection was made, so no 'c' comes before the error.
    EXPECT_EQ(failed.Kinds(), "e");
    EXPECT_EQ(failed.heard.back().a, static_cast<DWORD>(HttpStatus_Transport));
}

TEST_F(HttpDownloadSinkTest, NoNoticeAfterTheClientGoesOrDropsTheSink) {
    host::WebReply stalling{200, std::string(4000, 'z'), "application/octet-stream", ""};
    // The server stops after 1000 of the 4000 bytes, which leaves the transfer unfinished when the
    // first progress notice is heard.
    stalling.stallAfter = 1000;
    server_.SetRoute("/slow", stalling);
    CRecordingDownloadSink sink;
    auto* client = new CHttpClient;
    client->SetEventMask(0x3A);
    client->SetUIInterface(&sink);
    // The sink deletes the client in its first progress notice; the rest must stay unheard.
    sink.then = [](CHttpClient* c, char kind) {
        // Deletes the client in the middle of its own notice, on the loop's thread. This works
        // once, so it also relies on no second progress notice coming.
        if (kind == 'p') delete c;
    };
    ASSERT_EQ(client->DownloadToBuffer(Url("/slow").c_str(), 0), HttpStart_Started);
    ASSERT_TRUE(Pump([&] { return !sink.heard.empty() && sink.heard.back().kind == 'p'; }));
    ASSERT_TRUE(WaitUntil([&] { return server_.StalledCount() == 1; }));
    server_.ReleaseStalls();
    ASSERT_TRUE(WaitUntil([&] { return server_.StalledCount() == 0; }));
    // With no worker left nothing more can be queued, so the last run of the loop would deliver
    // whatever is still waiting. A 'd' in the list below would mean that a notice outlived its
    // client.
    ASSERT_TRUE(WaitUntil([] { return hearth::sim::HttpWorkersRunning() == 0; }));
    loop_.RunUntilIdle();
    EXPECT_EQ(sink.Kinds(), "cp");

    CRecordingDownloadSink dropped;
    CHttpClient other;
    other.SetEventMask(0x3A);
    other.SetUIInterface(&dropped);
    ASSERT_EQ(other.DownloadToBuffer(Url("/slow").c_str(), 0), HttpStart_Started);
    // Uses WaitUntil and not Pump on purpose: the loop stands still, so notices of the bytes
    // already received may be waiting in it when the sink is taken away.
    ASSERT_TRUE(WaitUntil([&] { return server_.StalledCount() == 1; }));
    // Dropping the sink has to silence notices that are already queued as well as later ones; the
    // run of the loop below would bring out either.
    other.SetUIInterface(nullptr);
    server_.ReleaseStalls();
    ASSERT_TRUE(WaitUntil([&] { return other.IsRunning() == FALSE; }));
    loop_.RunUntilIdle();
    EXPECT_TRUE(dropped.heard.empty());
}

}  // namespace
