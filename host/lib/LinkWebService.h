// The conference web service's routes for links, served by the simulated web service
// (WebService.h): the signature of a ticket (a redirect to a sign link on the same server),
// a discussion's ticket as a short link, the feedback of a start or join, and the name, id and
// interview look-ups. Tickets are scripted: each names its discussion, and the discussion
// manager is told that the ticket's signature joins it.
//
// Paths (the URL templates of host/config/strings.txt point at them):
//   /cgi-bin/conf/getdiscsig, /cgi-bin/conf/getdiscsignew   ?ticket=   302 to the sign link
//   /cgi-bin/dc/join                                         ?k=        the sign link
//   /cgi-bin/conf/discticket                                 ?DiscussUin=
//   /cgi-bin/conf/notify_create, /cgi-bin/conf/notify_join   ?feedkey=&ret=&disuin=(&ticket=)
//   /cgi-bin/conf/getconfid, /cgi-bin/conf/gethrconfinfo     ?discid=
//   /cgi-bin/conf/getmembername, /cgi-bin/conf/uploadmembername, /cgi-bin/conf/getvknname
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "WebService.h"
#include "com/ComTypes.h"

namespace host {

class CTimeline;

struct LinkTicket {
    DWORD dwDiscussUin = 0;
    std::optional<DWORD> knownAfterMs = 0;  // after the join; none: only once added
    std::wstring name;                      // the discussion's name once known
};

class CLinkWebService {
public:
    // Starts the server on loopback and installs the routes; throws nothing: IsRunning tells.
    explicit CLinkWebService(CTimeline* pTimeline = nullptr);
    ~CLinkWebService();
    CLinkWebService(const CLinkWebService&) = delete;
    CLinkWebService& operator=(const CLinkWebService&) = delete;

    // The one that runs, or null.
    static CLinkWebService* Current();

    bool IsRunning() const { return m_server.IsRunning(); }
    CWebService& Server() { return m_server; }
    // "http://127.0.0.1:<port>" and "127.0.0.1:<port>".
    std::wstring BaseUrl() const;
    std::wstring HostAndPort() const;

    // Points the plug-in's conference host, both link hosts and the ticket template of the
    // host's bundle at this server.
    void PointPluginAt(const std::wstring& pluginName) const;

    // The ticket's discussion; its signature is "SIG-" + the ticket, percent-encoded.
    void AddTicket(const std::string& ticket, const LinkTicket& link);
    static std::wstring SignatureOf(const std::string& ticket);

    // Installs the routes on any server (the tests' own too); `signHost` is where the
    // signature redirect points ("127.0.0.1:<port>").
    void InstallRoutes(CWebService& server, const std::wstring& signHost);

private:
    WebReply Signature(const WebRequest& request, const std::wstring& signHost) const;
    WebReply DiscTicket(const WebRequest& request, const std::wstring& shortHost) const;

    CTimeline* m_pTimeline;
    CWebService m_server;
    mutable std::mutex m_lock;
    std::map<std::string, LinkTicket> m_tickets;
};

// The value of `name` in a query ("a=1&b=2"), percent-decoded; empty when absent.
std::string QueryValue(const std::string& query, const std::string& name);

}  // namespace host
