// The conference web service the host simulates: a real HTTP server on 127.0.0.1.
//
// It listens on a free port from Start until Stop, records every request (path, query,
// Cookie header) and answers by scripted routes keyed by path; a path without a route
// gets 404. Handlers run on the server's own threads; every operation is thread-safe.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace host {

struct WebRequest {
    std::string method;
    std::string path;    // as sent, without the query
    std::string query;   // the raw text after "?", empty when none
    std::string cookie;  // the Cookie header, empty when none was sent
    bool hasCookie = false;
    std::string range;  // the Range header, empty when none was sent
    std::vector<std::pair<std::string, std::string>> headers;  // every header as sent
};

struct WebReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::string location;  // sent as Location when not empty (with a 3xx status)
    // The body is a stored file: a Range request gets its bytes with 206.
    bool ranged = false;
    // At or above 0: that many bytes of the body go out, then the answer stalls until
    // ReleaseStalls (or Stop), and the rest follows.
    long stallAfter = -1;
};

using WebHandler = std::function<WebReply(const WebRequest&)>;

class CWebService {
public:
    CWebService();
    // Stops the server.
    ~CWebService();
    CWebService(const CWebService&) = delete;
    CWebService& operator=(const CWebService&) = delete;

    // Listens on a free port of 127.0.0.1; false with the reason in `error`.
    bool Start(std::string* error = nullptr);
    // Lets held replies go, stops listening and waits for the server's threads.
    void Stop();
    bool IsRunning() const;
    int Port() const;
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;

    // Answers `path` with `reply`, or with what `handler` makes of the request; replaces an
    // earlier route of the path.
    void SetRoute(const std::string& path, WebReply reply);
    void SetRoute(const std::string& path, WebHandler handler);
    void ClearRoutes();

    // While holding, requests are recorded at once but answered only when the hold ends.
    void HoldReplies(bool hold);
    // Requests that wait for the hold to end.
    std::size_t HeldCount() const;
    // Lets the answers stalled by `stallAfter` go on (later ones stall again).
    void ReleaseStalls();
    // Answers being stalled now.
    std::size_t StalledCount() const;

    // Receives every request as it is recorded, on a server thread.
    void SetObserver(std::function<void(const WebRequest&)> observer);

    std::vector<WebRequest> Requests() const;
    std::size_t RequestCount() const;
    void ClearRequests();

private:
    struct Server;

    WebReply Answer(const WebRequest& request);
    // Waits until ReleaseStalls (true) or Stop (false).
    bool Stall();

    mutable std::mutex m_lock;
    std::condition_variable m_released;
    std::map<std::string, WebHandler> m_routes;
    std::vector<WebRequest> m_requests;
    std::function<void(const WebRequest&)> m_observer;
    bool m_hold = false;
    std::size_t m_held = 0;
    std::size_t m_stalled = 0;
    unsigned m_stallRound = 0;
    bool m_stopping = false;
    int m_port = 0;

    std::unique_ptr<Server> m_server;
    std::thread m_thread;
};

}  // namespace host
