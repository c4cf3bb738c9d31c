// The simulated web service for a test on the host harness: a loopback HTTP server that the
// plug-in's host setting points at, the login information and the web key the requests carry,
// and a way to wait for what comes back from the HTTP client's threads.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "HostHarness.h"
#include "WebService.h"

namespace folio::testkit {

class WebServiceKit {
public:
    static constexpr char kSKey[] = "skey-3f9a2c";
    static constexpr wchar_t kPSKey[] = L"pskey-71b0";
    static constexpr wchar_t kLoginUrl[] = L"https://login.conf.test/check";

    // Starts the server, sets "CONFERENCE_URL_PLUGIN_HOST" to its address and
    // "CONFERENCE_URL_PLUGIN_LOGIN_URL" to kLoginUrl, offers the login information (kSKey) as
    // the host's service and kPSKey as the web key of the login domain.
    explicit WebServiceKit(HostHarness& host);
    // Stops the server and waits for the HTTP client's threads to end.
    ~WebServiceKit();
    WebServiceKit(const WebServiceKit&) = delete;
    WebServiceKit& operator=(const WebServiceKit&) = delete;

    host::CWebService& Server() { return m_server; }
    // "http://127.0.0.1:<port>"
    std::wstring Host() const;
    // Takes the login information away (or offers it again).
    void OfferLoginInfo(bool offer);

    // Runs the UI loop's due tasks until `done` holds, sleeping between rounds so that the
    // HTTP client's threads can post; false when `limit` of real time passed first.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Waits (in real time) until no HTTP worker thread runs; false on the time-out.
    static bool WaitForHttpWorkers(std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    HostHarness& m_host;
    host::CWebService m_server;
};

}  // namespace folio::testkit
