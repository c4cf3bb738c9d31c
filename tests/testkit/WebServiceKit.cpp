#include "WebServiceKit.h"

#include <stdexcept>
#include <thread>

#include "hearth/HttpSim.h"
#include "hearth/StrConv.h"
#include "hearth/sim.h"
#include "keelson/LoginKeyService.h"
#include "keelson/LoginSim.h"

namespace folio::testkit {

namespace {

constexpr wchar_t kPluginName[] = L"Folio";

}  // namespace

WebServiceKit::WebServiceKit(HostHarness& host) : m_host(host) {
    std::string error;
    if (!m_server.Start(&error)) throw std::runtime_error(error);
    hearth::sim::SetString(kPluginName, L"CONFERENCE_URL_PLUGIN_HOST", Host().c_str());
    hearth::sim::SetString(kPluginName, L"CONFERENCE_URL_PLUGIN_LOGIN_URL", kLoginUrl);
    keelson::sim::SetPSkey(L"conf.test", kPSKey);
    OfferLoginInfo(true);
}

WebServiceKit::~WebServiceKit() {
    m_server.Stop();
    WaitForHttpWorkers();
    m_host.Core().UnregisterService(SID_LoginKeyService);
    keelson::sim::ClearPSkeys();
    hearth::sim::SetHttpRefuseRequests(false);
}

std::wstring WebServiceKit::Host() const { return hearth::Utf8ToWide(m_server.BaseUrl()); }

void WebServiceKit::OfferLoginInfo(bool offer) {
    if (offer)
        m_host.Core().RegisterService(SID_LoginKeyService, keelson::sim::NewLoginInfo(kSKey));
    else
        m_host.Core().UnregisterService(SID_LoginKeyService);
}

bool WebServiceKit::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        m_host.RunUntilIdle();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool WebServiceKit::WaitForHttpWorkers(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (hearth::sim::HttpWorkersRunning() != 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace folio::testkit
