// CGetDiscTicketByDiscId: the ticket of a discussion, taken from the short link the web service
// answers with (its template is the host's bundle text "platform:DiscussTicketUrl").
#pragma once

#include "signalling/ConfJob.h"

class CGetDiscTicketByDiscId : public CConfJob {
public:
    static void Get(DWORD dwTaskId, DWORD dwDiscId, IConfJobSink* pSink);

protected:
    // The short-link host is read here, on the UI thread, for the reply on the client's thread.
    CGetDiscTicketByDiscId(IConfJobSink* pSink, CJMStringW strShortLinkHost)
        : m_spSink(pSink), m_strShortLinkHost(std::move(strShortLinkHost)) {}
    VPCConfJobResult OnDownloadComplete(ConfJobReply* pReply) override;
    void OnNotifyResult(VPCConfJobResult emResult) override;

private:
    CJMComPtr<IConfJobSink> m_spSink;
    CJMStringW m_strTicket;
    CJMStringW m_strShortLinkHost;
};
