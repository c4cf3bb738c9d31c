/*
 * Runs each GET on a worker thread with libcurl and leaves the answer in a Request shared with the
 * client's getters. DownloadToBuffer checks the address, copies the client's settings into a
 * Request and starts Run, which calls Perform once per address and follows redirects itself.
 * OnBody and OnHeader fill the Request during a hop, and TellUi passes notices to the UI loop.
 * Where both locks are held, the client's m_lock is taken before the Request's lock. Setting
 * `done` under the Request's lock opens the finished results to the owner.
 */
#include "hearth/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

#include "hearth/HttpSim.h"
#include "quillon/MessageLoop.h"
#include "hearth/StrConv.h"

namespace {

constexpr DWORD kDefaultBodyLimit = 16u * 1024u * 1024u;
constexpr DWORD kDefaultConnectMs = 10000;
constexpr DWORD kDefaultTotalMs = 60000;
constexpr int kMaxRedirects = 10;
constexpr int kPollMs = 1000;

std::atomic<bool> g_refuse{false};
std::atomic<DWORD> g_bodyLimit{kDefaultBodyLimit};
std::atomic<DWORD> g_connectMs{kDefaultConnectMs};
std::atomic<DWORD> g_totalMs{kDefaultTotalMs};
std::atomic<DWORD> g_started{0};
std::atomic<DWORD> g_running{0};

bool CurlReady() {
    // A function-local static is initialised once even when several threads arrive together, so
    // libcurl's global set-up runs a single time. A failure is remembered as well, and later
    // requests are then turned away.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// Scheme, host and port of an address; empty when it is not an http or https address.
struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
    // OriginOf fills in the scheme last and only when there is a host, so a scheme that is set
    // vouches for the host too.
    bool valid() const { return !scheme.empty(); }
    bool operator==(const Origin&) const = default;
};

// curl_url_get allocates the text, so it is copied and given back with curl_free. A part that is
// absent comes out as an empty string.
std::string UrlPart(CURLU* url, CURLUPart part, unsigned flags) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || text == nullptr) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

Origin OriginOf(const std::string& address) {
    Origin origin;
    CURLU* url = curl_url();
    if (url == nullptr) return origin;
    if (curl_url_set(url, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK) {
        std::string scheme = UrlPart(url, CURLUPART_SCHEME, 0);
        for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (scheme == "http" || scheme == "https") {
            origin.host = UrlPart(url, CURLUPART_HOST, 0);
            // The scheme's default port is filled in when the address names none, so an https
            // address without a port and the same one with ":443" give equal origins.
            origin.port = UrlPart(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
            if (!origin.host.empty()) origin.scheme = scheme;
        }
    }
    curl_url_cleanup(url);
    return origin;
}

// Folds only A to Z, whatever the locale, which is enough for header names: "content-length"
// equals "Content-Length".
bool EqualNoCase(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Another 3xx code, such as 304, is taken as a final answer and ends in Run as
// HttpStatus_HttpError.
bool IsRedirect(long code) { return code == 301 || code == 302 || code == 303 || code == 307 || code == 308; }

}  // namespace

// State of one request, owned jointly by the client and its worker, so it outlasts the client when
// the worker had to be detached. The settings are copies: changing the cookie, headers or event
// mask meanwhile affects later requests only.
struct CHttpClient::Request {
    // Set before the worker starts, then only read.
    CHttpClient* client = nullptr;  // handed to the sink, never used by the worker
    std::string url;
    std::string cookie;
    bool withCookie = true;
    std::vector<std::string> headerLines;  // "Name: value"
    DWORD eventMask = 0;
    CJMHttpDownloadSink* uiSink = nullptr;
    Quillon::MessageLoop* uiLoop = nullptr;
    // Calls off queued notices: once it is false, a task that carries it does nothing when the
    // loop reaches it, so nothing has to be taken out of the loop.
    std::shared_ptr<std::atomic<bool>> uiLive;
    DWORD bodyLimit = kDefaultBodyLimit;
    DWORD connectMs = kDefaultConnectMs;
    DWORD totalMs = kDefaultTotalMs;
    CJMComPtr<IHttpClientSink_> sink;

    std::atomic<bool> cancelled{false};

    // Guards `multi` (for the wake-up) and what the owner's thread reads once `done` is set.
    mutable std::mutex lock;
    CURLM* multi = nullptr;
    bool done = false;
    long httpCode = 0;
    std::string effectiveUrl;
    std::vector<std::pair<std::string, std::string>> headers;

    std::vector<BYTE> body;  // under `lock` once the worker runs

    // The worker's own while it runs.
    bool overLimit = false;
    std::vector<std::pair<std::string, std::string>> hopHeaders;
    long hopStatus = 0;
    DWORD hopLength = 0;
    // Not reset between hops, so OnConnected comes at most once per request.
    bool connectedSent = false;

    // Tells the download sink on the UI loop, unless the client has let the sink go by then.
    template <class Call>
    void TellUi(DWORD bit, Call call) {
        // `cancelled` is tested here on the worker and the live flag again when the task runs,
        // because Cancel can come between the two. The task carries its own copies of the pointers
        // and the flag and does not need the Request. Without a loop the sink is called directly
        // on the worker.
        if (uiSink == nullptr || (eventMask & bit) == 0 || cancelled.load(std::memory_order_acquire)) return;
        auto task = [sink = uiSink, live = uiLive, owner = client, call] {
            if (live->load(std::memory_order_acquire)) call(sink, owner);
        };
        if (uiLoop != nullptr)
            uiLoop->PostTask(std::move(task));
        else
            task();
    }

    // curl_multi_wakeup may be called from another thread, and a wake-up sent just before a poll
    // makes that poll return at once. The lock keeps Perform from cleaning up the handle during
    // the call.
    void Wake() {
        std::lock_guard<std::mutex> guard(lock);
        if (multi != nullptr) curl_multi_wakeup(multi);
    }
};

namespace {

using Request = CHttpClient::Request;

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* req = static_cast<Request*>(user);
    const size_t bytes = size * count;
    DWORD dwReceived = 0;
    {
        std::lock_guard<std::mutex> guard(req->lock);
        // The limit itself is allowed: with 16777216 bytes, a body of exactly that size passes and
        // one more byte ends the transfer. `overLimit` lets Run report HttpStatus_TooLarge instead
        // of a transport failure.
        if (req->body.size() + bytes > req->bodyLimit) {
            req->overLimit = true;
            return 0;  // ends the transfer with a write error
        }
        req->body.insert(req->body.end(), reinterpret_cast<BYTE*>(data), reinterpret_cast<BYTE*>(data) + bytes);
        dwReceived = static_cast<DWORD>(req->body.size());
    }
    // The lock is released by now, since without a UI loop the sink runs right here and may call a
    // getter that takes the same lock. The body of a redirect answer is stored but not announced.
    if (bytes > 0 && !IsRedirect(req->hopStatus)) {
        const DWORD dwMax = req->hopLength;
        req->TellUi(kHttpEventProgress, [dwReceived, dwMax](CJMHttpDownloadSink* sink, CHttpClient* client) {
            sink->OnProgress(client, dwReceived, dwMax);
        });
    }
    return bytes;
}

// libcurl calls this once per header line, including the status line and the closing blank line.
// Returning anything but the full byte count would abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* req = static_cast<Request*>(user);
    const size_t bytes = size * count;
    std::string line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        req->hopHeaders.clear();  // a new answer (after an interim one) starts over
        const auto space = line.find(' ');
        // "HTTP/1.1 200 OK" gives 200: reading starts after the first space and strtol stops at
        // the next one.
        req->hopStatus = space == std::string::npos ? 0 : std::strtol(line.c_str() + space + 1, nullptr, 10);
        req->hopLength = 0;
    } else if (line.empty()) {
        // The blank line ends a block of headers. Interim answers such as 100 and redirects are
        // passed over, while a 404 does count as connected.
        if (req->hopStatus >= 200 && !IsRedirect(req->hopStatus) && !req->connectedSent) {
            req->connectedSent = true;
            req->TellUi(kHttpEventConnected,
                        [](CJMHttpDownloadSink* sink, CHttpClient* client) { sink->OnConnected(client); });
        }
    } else if (const auto colon = line.find(':'); colon != std::string::npos && colon > 0) {
        std::string value = line.substr(colon + 1);
        // Blanks after the colon are dropped, so "Content-Length:  120" is stored as "120" and
        // sets hopLength to 120.
        const auto first = value.find_first_not_of(" \t");
        value = first == std::string::npos ? std::string() : value.substr(first);
        if (EqualNoCase(line.substr(0, colon), "Content-Length"))
            req->hopLength = static_cast<DWORD>(std::strtoul(value.c_str(), nullptr, 10));
        req->hopHeaders.emplace_back(line.substr(0, colon), std::move(value));
    }
    return bytes;
}

// Outcome of one Perform call. A hop cut short by Cancel keeps CURLE_OK and code 0, so Run must
// test `cancelled` before it reads the result.
struct Hop {
    CURLcode result = CURLE_OK;
    long httpCode = 0;
    std::string redirectUrl;
    std::string effectiveUrl;
};

// One request and its answer, without following a redirect.
Hop Perform(Request& req, const std::string& url, bool sameOrigin) {
    Hop hop;
    {
        std::lock_guard<std::mutex> guard(req.lock);
        // Each hop starts with an empty body, so a redirect's text neither precedes the final
        // answer nor counts towards its limit. The lock is needed because GetDownloadedBuffer may
        // be copying the body at this moment.
        req.body.clear();
    }
    req.hopHeaders.clear();
    req.hopStatus = 0;
    req.hopLength = 0;
    req.overLimit = false;

    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (easy == nullptr || multi == nullptr) {
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (multi != nullptr) curl_multi_cleanup(multi);
        hop.result = CURLE_FAILED_INIT;
        return hop;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Run follows redirects in libcurl's place, because it has to compare origins, count the hops
    // and call OnRedirected before the next request goes out.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its time-outs, which do not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Loopback addresses are reached directly even when the environment names a proxy.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(req.connectMs));
    // Holds for this hop alone, as each hop has its own handle: at 60000 ms, a request with two
    // redirects may take about 180 seconds.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(req.totalMs));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &req);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &req);
    if (sameOrigin && req.withCookie && !req.cookie.empty()) curl_easy_setopt(easy, CURLOPT_COOKIE, req.cookie.c_str());
    // libcurl copies the URL and cookie strings but only points to this list, so it must last as
    // long as the easy handle and is freed after it.
    curl_slist* headers = nullptr;
    if (sameOrigin)
        for (const std::string& header : req.headerLines) headers = curl_slist_append(headers, header.c_str());
    if (headers != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    curl_multi_add_handle(multi, easy);
    {
        std::lock_guard<std::mutex> guard(req.lock);
        // Set before the loop first tests `cancelled`: an earlier Cancel finds no handle to wake
        // but is caught by that test, and a later one wakes the poll.
        req.multi = multi;
    }
    bool finished = false;
    while (!finished && !req.cancelled.load(std::memory_order_acquire)) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            hop.result = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg == CURLMSG_DONE) {
                hop.result = msg->data.result;
                finished = true;
            }
        }
        if (!finished && running == 0) finished = true;
        // Waits for socket activity for at most a second; Wake cuts the wait short, so Cancel need
        // not sit it out.
        if (!finished) curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    {
        std::lock_guard<std::mutex> guard(req.lock);
        // Withdrawn before the clean-up below, so Wake cannot reach a handle that is being
        // destroyed.
        req.multi = nullptr;
    }
    if (finished) {
        // libcurl owns the texts read here and frees them with the easy handle, hence the copies.
        // With following switched off, CURLINFO_REDIRECT_URL gives the absolute address it would
        // have gone to.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &hop.httpCode);
        char* text = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &text) == CURLE_OK && text != nullptr) hop.redirectUrl = text;
        text = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &text) == CURLE_OK && text != nullptr)
            hop.effectiveUrl = text;
    }
    // The easy handle leaves the multi handle before either is cleaned up, the order libcurl asks
    // for.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
    return hop;
}

// Takes the shared_ptr by value, so the Request lasts until the worker ends even if the client is
// deleted or has started another request.
void Run(std::shared_ptr<Request> req) {
    const Origin first = OriginOf(req->url);
    std::string url = req->url;
    INT status = HttpStatus_Transport;
    Hop hop;
    for (int redirects = 0;;) {
        // The comparison is with the first address and not the previous hop: cookie and headers
        // stay behind on a redirect to another origin and go along again if a later one returns to
        // the first.
        hop = Perform(*req, url, OriginOf(url) == first);
        if (req->cancelled.load(std::memory_order_acquire)) break;
        if (hop.result != CURLE_OK) {
            status = req->overLimit ? HttpStatus_TooLarge : HttpStatus_Transport;
            break;
        }
        // A redirect status that names no target falls through and is reported as
        // HttpStatus_HttpError.
        if (IsRedirect(hop.httpCode) && !hop.redirectUrl.empty()) {
            // Ten redirects are followed, which makes up to eleven requests; the eleventh redirect
            // ends here.
            if (++redirects > kMaxRedirects || !OriginOf(hop.redirectUrl).valid()) {
                status = HttpStatus_BadRedirect;
                break;
            }
            if ((req->eventMask & kHttpEventResult) != 0 && req->sink) {
                const std::wstring wide = hearth::Utf8ToWide(hop.redirectUrl);
                req->sink->OnRedirected(req->client, wide.c_str(), static_cast<INT>(hop.httpCode));
            }
            // The sink may have called Cancel from inside OnRedirected, so the next hop must not
            // start unchecked.
            if (req->cancelled.load(std::memory_order_acquire)) break;
            url = hop.redirectUrl;
            continue;
        }
        if (hop.httpCode == 200)
            status = HttpStatus_Ok;
        else if (hop.httpCode >= 200 && hop.httpCode < 300)
            status = HttpStatus_OtherSuccess;
        else
            status = HttpStatus_HttpError;
        break;
    }
    {
        // The results and `done` are set in one locked step before the completion notices, so a
        // sink finds the getters filled and IsRunning FALSE, and can start the next request from
        // inside OnDownloadComplete. A cancelled request passes here too.
        std::lock_guard<std::mutex> guard(req->lock);
        req->httpCode = hop.httpCode;
        req->effectiveUrl = hop.effectiveUrl.empty() ? url : hop.effectiveUrl;
        req->headers = std::move(req->hopHeaders);
        req->done = true;
    }
    if (!req->cancelled.load(std::memory_order_acquire) && (req->eventMask & kHttpEventResult) != 0 && req->sink)
        req->sink->OnDownloadComplete(req->client, status);
    if (status == HttpStatus_Ok || status == HttpStatus_OtherSuccess || status == HttpStatus_HttpError) {
        // A 404 reaches the UI sink as OnDownloadComplete with 404, a 204 with 0. The remaining
        // statuses go to OnError as they are, such as 4 for a body over the limit.
        const DWORD dwCode = status == HttpStatus_HttpError ? static_cast<DWORD>(hop.httpCode) : 0;
        req->TellUi(kHttpEventComplete, [dwCode](CJMHttpDownloadSink* sink, CHttpClient* client) {
            sink->OnDownloadComplete(client, dwCode);
        });
    } else {
        const DWORD dwCode = static_cast<DWORD>(status);
        req->TellUi(kHttpEventError,
                    [dwCode](CJMHttpDownloadSink* sink, CHttpClient* client) { sink->OnError(client, dwCode); });
    }
    // The client may keep the Request for its getters long after this, so the sink is let go here,
    // on the worker thread, and not together with the Request.
    req->sink.Release();
    g_running.fetch_sub(1, std::memory_order_acq_rel);
}

}  // namespace

// These defaults do nothing, so a sink overrides just the notices it wants. TellUi ignores the
// HRESULT.
HRESULT CJMHttpDownloadSink::OnConnected(CHttpClient*) { return S_OK; }
HRESULT CJMHttpDownloadSink::OnProgress(CHttpClient*, DWORD, DWORD) { return S_OK; }
HRESULT CJMHttpDownloadSink::OnDownloadComplete(CHttpClient*, DWORD) { return S_OK; }
HRESULT CJMHttpDownloadSink::OnError(CHttpClient*, DWORD) { return S_OK; }

CHttpClient::CHttpClient() : m_uiLive(std::make_shared<std::atomic<bool>>(true)) {}

CHttpClient::~CHttpClient() {
    // Cleared first, so that a notice still queued on the loop does not hand the sink a deleted
    // client.
    m_uiLive->store(false, std::memory_order_release);
    Cancel();
}

void CHttpClient::SetWithCookie(BOOL bWithCookie) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_bWithCookie = bWithCookie;
}

void CHttpClient::SetAutoResume(BOOL bAutoResume) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_bAutoResume = bAutoResume;
}

BOOL CHttpClient::GetAutoResume() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_bAutoResume;
}

BOOL CHttpClient::SetRequestHeader(LPCWSTR pszName, LPCWSTR pszValue) {
    if (pszName == nullptr || *pszName == L'\0') return FALSE;
    std::string name = hearth::WideToUtf8(pszName);
    std::string value = hearth::WideToUtf8(pszValue == nullptr ? L"" : pszValue);
    // One line end is taken off: "a\r\n" is stored as "a", while "a\r\nb" is refused below,
    // because the rest would go out as a header line of its own.
    if (value.size() >= 2 && value.compare(value.size() - 2, 2, "\r\n") == 0) value.resize(value.size() - 2);
    auto breaksLine = [](const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; };
    if (breaksLine(name) || breaksLine(value) || name.find(':') != std::string::npos) return FALSE;
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& header : m_headers) {
        if (EqualNoCase(header.first, name.c_str())) {
            header.second = std::move(value);
            return TRUE;
        }
    }
    m_headers.emplace_back(std::move(name), std::move(value));
    return TRUE;
}

void CHttpClient::ClearRequestHeaders() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_headers.clear();
}

void CHttpClient::SetCustomData(IJMData* pData) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_spCustomData = pData;
}

// The reference is added under the lock, so a SetCustomData on another thread cannot release the
// bag before the caller holds it.
BOOL CHttpClient::GetCustomData(IJMData** ppData) const {
    if (ppData == nullptr) return FALSE;
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_spCustomData) return FALSE;
    *ppData = m_spCustomData.p();
    (*ppData)->AddRef();
    return TRUE;
}

void CHttpClient::SetUIInterface(CJMHttpDownloadSink* pSink) {
    std::lock_guard<std::mutex> guard(m_lock);
    // A running request keeps the old flag, now false, so its notices reach neither the former
    // sink nor the new one. The new sink hears of requests started from here on.
    m_uiLive->store(false, std::memory_order_release);
    m_uiLive = std::make_shared<std::atomic<bool>>(true);
    m_pUiSink = pSink;
}

void CHttpClient::AddCookie(LPCWSTR pszCookie) {
    if (pszCookie == nullptr) return;
    std::lock_guard<std::mutex> guard(m_lock);
    // Pieces are joined without a separator, so the caller supplies it: "a=1; " and then "b=2"
    // give "a=1; b=2". The text stays set for later requests.
    m_cookie += hearth::WideToUtf8(pszCookie);
}

void CHttpClient::SetEventMask(DWORD dwMask) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_dwEventMask = dwMask;
}

INT CHttpClient::DownloadToBuffer(LPCWSTR pszUrl, ULONGLONG /*u64Reserved*/, IHttpClientSink_* pSink) {
    if (IsRunning()) return HttpStart_Busy;
    if (pszUrl == nullptr || *pszUrl == L'\0') return HttpStart_BadUrl;
    if (g_refuse.load()) return HttpStart_NotStarted;
    if (!CurlReady()) return HttpStart_NotStarted;
    const std::string url = hearth::WideToUtf8(pszUrl);
    if (!OriginOf(url).valid()) return HttpStart_BadUrl;

    JoinOrDetach();  // the previous request's worker has ended or is about to
    auto req = std::make_shared<Request>();
    req->client = this;
    req->url = url;
    req->sink = pSink;
    req->bodyLimit = g_bodyLimit.load();
    req->connectMs = g_connectMs.load();
    req->totalMs = g_totalMs.load();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        req->cookie = m_cookie;
        req->withCookie = m_bWithCookie != FALSE;
        for (const auto& [name, value] : m_headers) req->headerLines.push_back(name + ": " + value);
        req->eventMask = m_dwEventMask;
        req->uiSink = m_pUiSink;
        // The loop current at this call serves the whole request, whichever thread changes the
        // client later.
        req->uiLoop = Quillon::MessageLoop::Current();
        req->uiLive = m_uiLive;
        m_request = req;
    }
    // Counted before the thread exists, because a quick worker could otherwise subtract first and
    // wrap the unsigned count below zero.
    g_running.fetch_add(1, std::memory_order_acq_rel);
    try {
        m_worker = std::thread(&Run, req);
    } catch (...) {
        g_running.fetch_sub(1, std::memory_order_acq_rel);
        std::lock_guard<std::mutex> guard(m_lock);
        // Without this, IsRunning would see a Request that never gets `done`, and each later call
        // would answer HttpStart_Busy.
        m_request.reset();
        return HttpStart_NotStarted;
    }
    g_started.fetch_add(1, std::memory_order_acq_rel);
    return HttpStart_Started;
}

BOOL CHttpClient::GetDownloadBuffer(const BYTE** ppData, DWORD* pdwSize) const {
    if (ppData == nullptr || pdwSize == nullptr) return FALSE;
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_request) return FALSE;
    std::lock_guard<std::mutex> reqGuard(m_request->lock);
    // The pointer handed out leads into the Request's own vector, which may move while OnBody
    // appends, so it is given only once the worker has finished with it.
    if (!m_request->done) return FALSE;
    *ppData = m_request->body.empty() ? nullptr : m_request->body.data();
    *pdwSize = static_cast<DWORD>(m_request->body.size());
    return TRUE;
}

BOOL CHttpClient::GetDownloadedBuffer(std::vector<BYTE>& data) const {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_request) return FALSE;
    std::lock_guard<std::mutex> reqGuard(m_request->lock);
    // No test of `done`: the copy is made under the lock that OnBody takes, so it holds whole
    // pieces. During a redirect it can be that answer's body.
    data = m_request->body;
    return TRUE;
}

INT CHttpClient::GetResponseCode() const {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_request) return 0;
    std::lock_guard<std::mutex> reqGuard(m_request->lock);
    return m_request->done ? static_cast<INT>(m_request->httpCode) : 0;
}

BOOL CHttpClient::GetResponseHeader(LPCSTR pszName, CJMStringW& value) const {
    if (pszName == nullptr) return FALSE;
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_request) return FALSE;
    std::lock_guard<std::mutex> reqGuard(m_request->lock);
    if (!m_request->done) return FALSE;
    // Headers are kept in the order they came, so of several with the same name the first is
    // returned.
    for (const auto& [name, text] : m_request->headers) {
        if (EqualNoCase(name, pszName)) {
            value = CJMStringW(hearth::Utf8ToWide(text));
            return TRUE;
        }
    }
    return FALSE;
}

CJMStringW CHttpClient::GetEffectiveUrl() const {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_request) return CJMStringW();
    std::lock_guard<std::mutex> reqGuard(m_request->lock);
    return m_request->done ? CJMStringW(hearth::Utf8ToWide(m_request->effectiveUrl)) : CJMStringW();
}

BOOL CHttpClient::IsRunning() const {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_request) return FALSE;
    std::lock_guard<std::mutex> reqGuard(m_request->lock);
    return m_request->done ? FALSE : TRUE;
}

void CHttpClient::Cancel() {
    std::shared_ptr<Request> req;
    {
        // m_lock is held just long enough to copy the pointer. Keeping it while joining would
        // deadlock with a sink that calls a getter from the worker.
        std::lock_guard<std::mutex> guard(m_lock);
        req = m_request;
    }
    if (req) {
        req->cancelled.store(true, std::memory_order_release);
        // Notices already on the loop stay unheard.
        if (req->uiLive) req->uiLive->store(false, std::memory_order_release);
        req->Wake();
    }
    JoinOrDetach();
    std::lock_guard<std::mutex> guard(m_lock);
    // The flag cleared above is spent, so the next request gets a fresh one. If SetUIInterface has
    // already replaced it, the newer flag stays.
    if (req && req->uiLive == m_uiLive) m_uiLive = std::make_shared<std::atomic<bool>>(true);
}

void CHttpClient::JoinOrDetach() {
    if (!m_worker.joinable()) return;
    // A thread that joins itself gets a std::system_error, hence the test. Either way m_worker is
    // no longer joinable afterwards, which DownloadToBuffer needs: assigning to a joinable
    // std::thread ends the program.
    if (m_worker.get_id() == std::this_thread::get_id())
        m_worker.detach();  // called from a notice: the worker ends on its own
    else
        m_worker.join();
}

namespace hearth::sim {

void SetHttpRefuseRequests(bool refuse) { g_refuse.store(refuse); }
// Zero restores the default here and for each time-out below: SetHttpTimeouts(5000, 0) gives 5000
// ms to connect and 60000 ms in total. Requests already started keep the values they copied.
void SetHttpBodyLimit(DWORD dwBytes) { g_bodyLimit.store(dwBytes == 0 ? kDefaultBodyLimit : dwBytes); }
void SetHttpTimeouts(DWORD dwConnectMs, DWORD dwTotalMs) {
    g_connectMs.store(dwConnectMs == 0 ? kDefaultConnectMs : dwConnectMs);
    g_totalMs.store(dwTotalMs == 0 ? kDefaultTotalMs : dwTotalMs);
}
DWORD HttpRequestsStarted() { return g_started.load(); }
DWORD HttpWorkersRunning() { return g_running.load(); }

}  // namespace hearth::sim
