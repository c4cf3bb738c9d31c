// CJoinConfJob: the join flow of a link. Joins the discussion named by the request's ticket,
// names it and the user, opens its chat window and enters the conference that runs in it,
// waiting up to 10 seconds for the conference to become known. Ends in the feedback.
#pragma once

#include "base/ConfJobSinkAdapter.h"
#include "base/adapters/ConfRoomInfoExt.h"
#include "quillon/TaskFactory.h"
#include "signalling/ConfLinkFlow.h"

class CJoinConfJob : public CConfLinkFlow {
public:
    static constexpr DWORD kWaitAppInfoMs = 10000;

    // Registers its room-information listener.
    CJoinConfJob();
    // The entry stops: the timed wait is dropped and the room-information listener goes.
    void Close();

private:
    ~CJoinConfJob() override;

    void BeginRequest(CConfParam* pParam) override;

    HRESULT OnJoinDiscResult(VPCConfJobResult emResult, DWORD dwDiscId);
    HRESULT OnFeedBack(VPCConfJobResult emResult);
    HRESULT OnAppInfoUpdate(tagConfSessionID sessionID, IConfRoomInfo* pRoomInfo);
    void _WaitAppInfoUpdate(DWORD dwDiscId);
    BOOL IsConfReady();
    VPCConfJobResult JoinConf();

    DWORD m_dwDisID = 0;
    CConfRoomInfoExtPtr<CJoinConfJob> m_spRoomInfoExt{this};
    Quillon::ScopedRunnableMethodFactory<CJoinConfJob> m_taskFactory{this};
    BOOL m_bWaiting = FALSE;
    CConfJobSinkPtr<CJoinConfJob> m_spJobSink{this};
};
