/*
 * Runs an HTTP server on its own thread and answers each GET from a table of routes. A request is
 * copied into a WebRequest, recorded, perhaps held, and given to its handler; the reply then goes
 * out whole or through a provider that can pause midway. One mutex guards the routes, records and
 * counters, and one condition variable wakes both held and stalled answers. Stop has to wake both
 * kinds before it joins the thread, or it would wait for them forever.
 */
#include "WebService.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

namespace host {

// Defined here so that the header needs no httplib. The constructor and destructor are in this
// file too, since destroying the unique_ptr needs the complete type.
struct CWebService::Server {
    httplib::Server http;
};

CWebService::CWebService() = default;

CWebService::~CWebService() { Stop(); }

bool CWebService::Start(std::string* error) {
    // A second Start succeeds and keeps the running server and its port.
    if (m_server) return true;
    auto server = std::make_unique<Server>();
    // One request per connection, so no idle connection keeps a server thread busy.
    server->http.set_keep_alive_max_count(1);
    server->http.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        WebRequest request;
        request.method = req.method;
        // "/a?b=1" gives path "/a" and query "b=1". The target is taken as sent, so a route must
        // spell escapes the same way.
        const auto mark = req.target.find('?');
        request.path = req.target.substr(0, mark);
        if (mark != std::string::npos) request.query = req.target.substr(mark + 1);
        request.hasCookie = req.has_header("Cookie");
        if (request.hasCookie) request.cookie = req.get_header_value("Cookie");
        request.range = req.get_header_value("Range");
        for (const auto& [name, value] : req.headers) request.headers.emplace_back(name, value);
        const WebReply reply = Answer(request);
        res.status = reply.status;
        if (!reply.location.empty()) res.set_header("Location", reply.location);
        if (!reply.ranged && reply.stallAfter < 0) {
            res.set_content(reply.body, reply.contentType);
            return;
        }
        // The server cuts the asked range out of what the provider gives by offset.
        if (reply.ranged && !req.ranges.empty() && res.status == 200) res.status = 206;
        // The provider runs after this handler has returned, so the body and the counter live in
        // shared pointers that it keeps alive.
        auto body = std::make_shared<std::string>(reply.body);
        const std::size_t stallAt = reply.stallAfter < 0 ? std::string::npos : static_cast<std::size_t>(reply.stallAfter);
        auto sent = std::make_shared<std::size_t>(0);
        res.set_content_provider(body->size(), reply.contentType,
                                 [this, body, stallAt, sent](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     if (offset >= body->size()) return false;
                                     length = std::min(length, body->size() - offset);
                                     // Ends a piece exactly at the stall point. With 100 bytes and
                                     // stallAfter 30, the first call sends 30, the next waits in
                                     // Stall and then sends the other 70. The count is of bytes
                                     // sent, not the offset, so for a range it starts at the
                                     // range's first byte.
                                     if (*sent < stallAt && *sent + length > stallAt) length = stallAt - *sent;
                                     if (*sent == stallAt) {
                                         if (!Stall()) return false;
                                     }
                                     *sent += length;
                                     return sink.write(body->data() + offset, length);
                                 });
    });
    // Binding on the calling thread lets Start report a failure and know the port before the
    // thread exists.
    const int port = server->http.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        if (error != nullptr) *error = "the web service found no free port on 127.0.0.1";
        return false;
    }
    // Stays valid when the unique_ptr moves to m_server; Stop joins the thread before it frees the
    // server.
    Server* raw = server.get();
    m_thread = std::thread([raw] { raw->http.listen_after_bind(); });
    // The socket already listens; Stop needs the accept loop to be running before it can end it.
    while (!raw->http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_port = port;
    }
    m_server = std::move(server);
    return true;
}

void CWebService::Stop() {
    if (!m_server) return;
    // Held answers wait for m_hold alone, so m_stopping would not wake them.
    HoldReplies(false);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_released.notify_all();
    m_server->http.stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
    std::lock_guard<std::mutex> guard(m_lock);
    m_port = 0;
    // Reset after the join, so stalls work again after another Start. Routes, records and the
    // observer survive a stop.
    m_stopping = false;
}

bool CWebService::IsRunning() const { return m_server != nullptr; }

int CWebService::Port() const {
    std::lock_guard<std::mutex> guard(m_lock);
    // 0 while the server is not running.
    return m_port;
}

std::string CWebService::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port()); }

void CWebService::SetRoute(const std::string& path, WebReply reply) {
    SetRoute(path, [reply = std::move(reply)](const WebRequest&) { return reply; });
}

void CWebService::SetRoute(const std::string& path, WebHandler handler) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_routes[path] = std::move(handler);
}

void CWebService::ClearRoutes() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_routes.clear();
}

void CWebService::HoldReplies(bool hold) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_hold = hold;
    }
    if (!hold) m_released.notify_all();
}

void CWebService::ReleaseStalls() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // A new round frees the answers waiting now; later ones note the new number and wait for
        // the next.
        ++m_stallRound;
    }
    m_released.notify_all();
}

std::size_t CWebService::StalledCount() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_stalled;
}

bool CWebService::Stall() {
    std::unique_lock<std::mutex> guard(m_lock);
    const unsigned round = m_stallRound;
    ++m_stalled;
    // Comparing rounds also covers spurious wake-ups: an answer that noted round 4 goes on once
    // the number is 5.
    m_released.wait(guard, [this, round] { return m_stallRound != round || m_stopping; });
    --m_stalled;
    return !m_stopping;
}

std::size_t CWebService::HeldCount() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_held;
}

void CWebService::SetObserver(std::function<void(const WebRequest&)> observer) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_observer = std::move(observer);
}

std::vector<WebRequest> CWebService::Requests() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

std::size_t CWebService::RequestCount() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests.size();
}

void CWebService::ClearRequests() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_requests.clear();
}

// Records the request before any hold but looks up its route afterwards, so a route set during the
// hold still counts. The observer is picked before the hold and called after it.
WebReply CWebService::Answer(const WebRequest& request) {
    // Both are copied under the lock and called without it, so they may call SetRoute or Requests
    // without a deadlock.
    WebHandler handler;
    std::function<void(const WebRequest&)> observer;
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_requests.push_back(request);
        observer = m_observer;
        if (m_hold) {
            ++m_held;
            m_released.wait(guard, [this] { return !m_hold; });
            --m_held;
        }
        if (auto it = m_routes.find(request.path); it != m_routes.end()) handler = it->second;
    }
    if (observer) observer(request);
    // An empty handler stored for a path ends here too.
    if (!handler) {
        WebReply missing;
        missing.status = 404;
        missing.body = "no route for " + request.path;
        missing.contentType = "text/plain";
        return missing;
    }
    return handler(request);
}

}  // namespace host
