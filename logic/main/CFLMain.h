// CCFLMain: the first logic object of every session. It follows the session through its life:
// keeps the machine awake while the conference runs, turns the start type into the event that
// builds the main panel or the sidebar, changes an audio start to video when a member shows
// video, and tells the host's conference-event listeners when the conference begins and ends.
#pragma once

#include "ConfLogic.h"
#include "ConfWindowCtrl.h"
#include "base/JMTimerCallback.h"
#include "base/adapters/JMGroupEventExt.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "TConfBaseLogic.h"
#include "hearth/SpinLock.h"
#include "signalling/ConfCsReportHelper.h"

class CCFLMain : public com::CComObjectRootEx,
                 public TConfBaseLogic<IConfMainLogic>,
                 public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLMain, IConfMainLogic, com::Via<IConfBaseLogic, IConfMainLogic>,
                  com::Via<IDispatch, IConfMainLogic>, IProvideClassInfo)

    // Timers of this object.
    enum : DWORD {
        kTimerStatistics = 1,
        kTimerReportSample = 2,
        kTimerKeepAwake = 3,
        kTimerInviteWatch = 4,
        kTimerStatisticsReport = 5,
        kTimerPartialInvite = 6,
        kTimerInviteTip = 7,
    };
    static constexpr DWORD kKeepAwakePeriodMs = 50000;
    static constexpr DWORD kInviteWatchPeriodMs = 60000;
    static constexpr DWORD kPartialInviteDelayMs = 1000;
    static constexpr DWORD kInviteTipDelayMs = 1000;

    CCFLMain();
    ~CCFLMain();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE ChangeStartType(LONG eStartType) override;
    HRESULT STDMETHODCALLTYPE UpdateFrameDropCount(ULONGLONG u64Dropped, ULONGLONG u64Total) override;

    const CConfCsReportHelper& ReportRecord() const { return m_report; }

private:
    HRESULT HandleEvt_OnSessionStateChanged(IJMData* pData);
    HRESULT HandleEvt_OnSessionStarted(IJMData* pData);
    HRESULT HandleEvt_OnSessionEnded(IJMData* pData);
    HRESULT HandleEvt_OnUserInfoChange(IJMData* pData);
    HRESULT HandleEvt_OnMainPanelBeCreated();
    HRESULT ShowMainPanel();

    void StartActive();
    void StartSubType();
    void UpdateAdapterPanel();
    void RaiseResetRequestView();
    void NotifyConfEvt(DWORD dwEvent);
    HRESULT OnTimer(DWORD dwTimerId);

    // The quality reports and statistics, and the invitation of the listed users, are steps
    // of their own at these places of the session's life.
    void ReportStartConnection() {}
    void ReportConnected() {}
    void ReportSessionEnded() {}
    void ResetStatistics() {}
    void StartStatistics() {}
    void StopStatistics();

    // Invitations (CFLMainInvite.cpp): the listed users at the first start, the waiting list
    // of future group members, the invitation watch and the invitation notice in the chat.
    void StartInviteListeners();
    void StopInviteListeners();
    void InviteListedUsers();
    HRESULT InviteUser();
    HRESULT InviteUser(IJMArray* pInviteAccounts);
    HRESULT InternalInviteUser(IJMArray* pInviteAccounts);
    HRESULT HandleEvt_OnUserListChanged();
    HRESULT OnGroupEvent(INT nEvent, DWORD dwGroupId, IJMData* pData);
    // TRUE for the timers of the invitations.
    BOOL OnInviteTimer(DWORD dwTimerId);
    void OnTimer_InviteWatch();
    void OnTimer_StartInvitePartial();
    HRESULT OnTimer_InviteTipMsg();
    void SetBuddyWaitText(BOOL bWaiting);

    CJMTimerCallbackPtr<CCFLMain> m_spTimerCallback{this};
    BOOL m_bStarted = FALSE;
    BOOL m_bStartActive = FALSE;
    CJMComPtr<IJMCFMainWinCtrl> m_spMainPanelCtrl;
    CConfCsReportHelper m_report;
    CJMGroupEventExtPtr<CCFLMain> m_spGroupEventExt{this};
    Util::CJMSpinLock m_inviteLock;
    CJMComPtr<IJMArray> m_spPendingInvites;  // under m_inviteLock
};

FOLIO_DEFINE_GUID(CLSID_CFLMain, "{83301D0B-41CA-4CF6-A672-4E6CFED03B14}");
