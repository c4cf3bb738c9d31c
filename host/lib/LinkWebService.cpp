#include "LinkWebService.h"

#include <atomic>

#include "Timeline.h"
#include "hearth/StrConv.h"
#include "hearth/sim.h"
#include "keelson/DiscussSim.h"

namespace host {

namespace {

std::atomic<CLinkWebService*> g_current{nullptr};

WebReply Json(std::string body) {
    WebReply reply;
    reply.body = std::move(body);
    return reply;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string QueryValue(const std::string& query, const std::string& name) {
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string part = query.substr(start, end - start);
        const auto eq = part.find('=');
        if (eq != std::string::npos && part.substr(0, eq) == name) return PercentDecode(part.substr(eq + 1));
        start = end + 1;
    }
    return {};
}

CLinkWebService::CLinkWebService(CTimeline* pTimeline) : m_pTimeline(pTimeline) {
    if (!m_server.Start()) return;
    InstallRoutes(m_server, HostAndPort());
    if (m_pTimeline != nullptr) {
        m_server.SetObserver([timeline = m_pTimeline](const WebRequest& request) {
            timeline->Add("web", "GET " + request.path + (request.query.empty() ? "" : "?" + request.query) +
                                     (request.hasCookie ? " (with the login cookie)" : "") +
                                     (request.range.empty() ? "" : ", range " + request.range));
        });
    }
    g_current = this;
}

CLinkWebService::~CLinkWebService() {
    CLinkWebService* self = this;
    g_current.compare_exchange_strong(self, nullptr);
    m_server.SetObserver(nullptr);
    m_server.Stop();
}

CLinkWebService* CLinkWebService::Current() { return g_current.load(); }

std::wstring CLinkWebService::BaseUrl() const { return hearth::Utf8ToWide(m_server.BaseUrl()); }

std::wstring CLinkWebService::HostAndPort() const { return L"127.0.0.1:" + std::to_wstring(m_server.Port()); }

void CLinkWebService::PointPluginAt(const std::wstring& pluginName) const {
    hearth::sim::SetString(pluginName.c_str(), L"CONFERENCE_URL_PLUGIN_HOST", BaseUrl().c_str());
    hearth::sim::SetString(pluginName.c_str(), L"CONFERENCE_URL_PLUGIN_SIGN_HOST", HostAndPort().c_str());
    hearth::sim::SetString(pluginName.c_str(), L"CONFERENCE_URL_PLUGIN_SHORT_HOST", HostAndPort().c_str());
    const std::wstring ticketUrl = BaseUrl() + L"/cgi-bin/conf/discticket?DiscussUin=$DiscussUin$";
    hearth::sim::SetString(L"platform", L"DiscussTicketUrl", ticketUrl.c_str());
}

// Percent-encoded, as it travels in the sign link.
std::wstring CLinkWebService::SignatureOf(const std::string& ticket) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string sig = "SIG-";
    for (unsigned char c : ticket) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            sig += static_cast<char>(c);
        } else {
            sig += '%';
            sig += kDigits[c >> 4];
            sig += kDigits[c & 0xF];
        }
    }
    return hearth::Utf8ToWide(sig);
}

void CLinkWebService::AddTicket(const std::string& ticket, const LinkTicket& link) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_tickets[ticket] = link;
    }
    keelson::sim::DiscussJoin join;
    join.dwDiscussUin = link.dwDiscussUin;
    join.knownAfterMs = link.knownAfterMs;
    join.info.name = link.name;
    join.info.confState = 0;  // an ordinary discussion: no phone conference
    keelson::sim::SetDiscussJoin(SignatureOf(ticket), join);
}

WebReply CLinkWebService::Signature(const WebRequest& request, const std::wstring& signHost) const {
    const std::string ticket = QueryValue(request.query, "ticket");
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_tickets.count(ticket) == 0) return Json(R"({"retcode":0,"result":{}})");
    }
    WebReply reply;
    reply.status = 302;
    reply.contentType = "text/plain";
    reply.location = "http://" + hearth::WideToUtf8(signHost) + "/cgi-bin/dc/join?k=" + hearth::WideToUtf8(SignatureOf(ticket));
    return reply;
}

WebReply CLinkWebService::DiscTicket(const WebRequest& request, const std::wstring& shortHost) const {
    const std::string disc = QueryValue(request.query, "DiscussUin");
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& [ticket, link] : m_tickets) {
        if (std::to_string(link.dwDiscussUin) != disc) continue;
        return Json(R"({"v_time":1700000000,"r":0,"url":)" +
                    JsonText("http://" + hearth::WideToUtf8(shortHost) + "/" + ticket) + "}");
    }
    return Json(R"({"v_time":1700000000,"r":1})");
}

void CLinkWebService::InstallRoutes(CWebService& server, const std::wstring& signHost) {
    auto signature = [this, signHost](const WebRequest& r) { return Signature(r, signHost); };
    server.SetRoute("/cgi-bin/conf/getdiscsig", signature);
    server.SetRoute("/cgi-bin/conf/getdiscsignew", signature);
    server.SetRoute("/cgi-bin/dc/join", Json(R"({"retcode":0})"));
    server.SetRoute("/cgi-bin/conf/discticket", [this, signHost](const WebRequest& r) { return DiscTicket(r, signHost); });
    server.SetRoute("/cgi-bin/conf/notify_create", Json(R"({"retcode":0})"));
    server.SetRoute("/cgi-bin/conf/notify_join", Json(R"({"retcode":0})"));
    server.SetRoute("/cgi-bin/conf/getconfid", [](const WebRequest& r) {
        return Json(R"({"retcode":0,"result":{"result_code":0,"confidshort":)" +
                    JsonText("9" + QueryValue(r.query, "discid")) + R"(,"pstnappid":"1400"}})");
    });
    server.SetRoute("/cgi-bin/conf/gethrconfinfo", Json(R"({"retcode":0,"result":{"result_code":0,)"
                                                         R"("disc_name_card":"Interview","name_card_sender_uin":"0"}})"));
    server.SetRoute("/cgi-bin/conf/getmembername", [](const WebRequest& r) {
        return Json(R"({"retcode":0,"result":{"result_code":0,"name":)" +
                    JsonText("Member " + QueryValue(r.query, "uin")) + R"(,"stask":"0"}})");
    });
    server.SetRoute("/cgi-bin/conf/uploadmembername", Json(R"({"retcode":0,"result":{"result_code":0}})"));
    server.SetRoute("/cgi-bin/conf/getvknname", Json(R"({"retcode":0,"result":{"result_code":0,"vkn_name":"Me"}})"));
}

}  // namespace host
