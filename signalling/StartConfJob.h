// CStartConfJob: the start flow of a link. Optionally publishes the user's name, joins the
// discussion named by the request's ticket, names it and the user, opens its chat window,
// starts a conference in it, then looks up the discussion's ticket, which its feedback carries.
#pragma once

#include "base/ConfJobSinkAdapter.h"
#include "signalling/ConfLinkFlow.h"

class CStartConfJob : public CConfLinkFlow {
public:
    CStartConfJob();

private:
    ~CStartConfJob() override;

    void BeginRequest(CConfParam* pParam) override;

    HRESULT OnCreateDiscResult(VPCConfJobResult emResult, DWORD dwDiscId);
    HRESULT OnJoinDiscResult(VPCConfJobResult emResult, DWORD dwDiscId);
    HRESULT OnStartConf(VPCConfJobResult emResult);
    HRESULT OnGetDiscTickByFeedKey(VPCConfJobResult emResult, const CJMStringW* pTicket);
    HRESULT OnGetDiscTicketByConfId(VPCConfJobResult emResult, const CJMStringW* pTicket);
    HRESULT OnGetDiscTickByDiscId(VPCConfJobResult emResult, const CJMStringW* pTicket);
    HRESULT OnFeedBack(VPCConfJobResult emResult);
    HRESULT OnUploadMemberName(VPCConfJobResult emResult);

    void JoinDisc();
    void HandleWithDisc();
    void DownloadMemberName();
    // The interview role and the user's own name in the discussion, where the flag manager is.
    void RecordHrRole();

    CConfJobSinkPtr<CStartConfJob> m_spJobSink{this};
};
