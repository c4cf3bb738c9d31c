// CCFLMain: the first logic object of every session. It follows the session through its life:
// keeps the machine awake while the conference runs, turns the start type into the event that
// builds the main panel or the sidebar, changes an audio start to video when a member shows
// video, and tells the host's conference-event listeners when the conference begins and ends.
// It also measures the conference: the quality record, the data reports every 15 s, the
// statistics tip every 2 s, "dc02207", the speed test's quality extension and the close records
// of time-outs (CFLMainReports.cpp).
#pragma once

#include <list>
#include <vector>

#include "ConfLogic.h"
#include "ConfWindowCtrl.h"
#include "base/JMTimerCallback.h"
#include "base/adapters/JMIMConnectionEventExt.h"
#include "base/adapters/JMGroupEventExt.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "TConfBaseLogic.h"
#include "hearth/SpinLock.h"
#include "signalling/ConfCsReportHelper.h"
#include "signalling/OfflineReport.h"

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
    std::size_t PendingCloseRecords() const { return m_lstOfflineReport.size(); }

    // Statistics timing.
    static constexpr DWORD kStatisticsPeriodMs = 2000;
    static constexpr DWORD kReportSamplePeriodMs = 2000;
    static constexpr DWORD kStatisticsReportPeriodMs = 15000;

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

    // --- the quality reports and statistics (CFLMainReports.cpp) ---
    HRESULT HandleEvt_OnReportField(IJMData* pData);
    void ReportStartConnection();
    void ReportConnected();
    void ReportStateNone();
    void ReportSessionEnded();
    void ResetStatistics();
    void StartStatistics();
    void StopStatistics();
    void OnTimer_DoReport();
    void OnTimer_StatisticsReport();
    void OnTimer_StatisticsTip();
    void SampleReceivedVideos(IAVGVideoLogic* pVideo, const std::vector<ULONGLONG>& videoMembers);
    void CheckCPULoad(DWORD dwTotalLoad);
    void PackDataForDC02207();
    void StartSpeedTestExt(LONG nEndReason, DWORD dwExitTime);
    void ClearExpiredLog();
    void AddNewTimeOutSession();
    HRESULT ShowPanelTip(LPCWSTR pszText, BOOL bFlag);
    void ShowStatisticsTips(const CJMStringW& strTips);
    HRESULT OnConnectionEstablished();
    HRESULT OnConnectionBroken();
    HRESULT OnConnectionClosed();

    CJMTimerCallbackPtr<CCFLMain> m_spTimerCallback{this};
    BOOL m_bStarted = FALSE;
    BOOL m_bStartActive = FALSE;
    CJMComPtr<IJMCFMainWinCtrl> m_spMainPanelCtrl;
    CConfCsReportHelper m_report;
    CJMGroupEventExtPtr<CCFLMain> m_spGroupEventExt{this};
    Util::CJMSpinLock m_inviteLock;
    CJMComPtr<IJMArray> m_spPendingInvites;  // under m_inviteLock

    // The close records of sessions that ended by a connection time-out, and the time of the
    // last connection loss (0 none).
    std::list<COfflineReport> m_lstOfflineReport;
    DWORD m_dwOfflineTime = 0;
    CJMIMConnectionEventExtPtr<CCFLMain> m_spConnectionListener{this};

    // Measured from the start of the connection.
    DWORD m_dwEnterRoomTime = 0;
    ULONGLONG m_u64ThreadTimeBase = 0;  // the thread's kernel plus user time, 100 ns
    ULONGLONG m_u64WallTimeBase = 0;    // the wall clock's file time, 100 ns
    // The server-reported location of the session, taken when it is connected.
    CJMComPtr<IJMBuffer> m_spIsp;
    CJMComPtr<IJMBuffer> m_spCountry;
    CJMComPtr<IJMBuffer> m_spProvince;

    // What the sampling measured of received videos and audio, for "dc02207".
    struct tagRecvStatistics {
        DWORD dwRecvKbpsTicks = 0;
        ULONGLONG u64RecvKbpsSum = 0;
        DWORD dwRecvKbpsMax = 0;
        DWORD dwBigFpsTicks = 0;
        ULONGLONG u64BigFpsSum = 0;
        DWORD dwSmallFpsTicks = 0;
        ULONGLONG u64SmallFpsSum = 0;
        DWORD dwBigFreezes = 0;
        DWORD dwSmallFreezes = 0;
        DWORD dwMaxRecvVideos = 0;
        DWORD dwMaxBigVideos = 0;
        DWORD dwMaxSmallVideos = 0;
        DWORD dwAudioTicks = 0;
        ULONGLONG u64AudioSendSum = 0;
        ULONGLONG u64AudioRecvSum = 0;
        DWORD dwAudioSendMax = 0;
        DWORD dwAudioRecvMax = 0;
    } m_recvStats;
    // The last three total processor loads, sampled every third tick.
    struct tagCpuRing {
        WORD awSamples[3] = {};
        DWORD dwNext = 0;
        DWORD dwCount = 0;
    } m_cpuRing;
};

FOLIO_DEFINE_GUID(CLSID_CFLMain, "{83301D0B-41CA-4CF6-A672-4E6CFED03B14}");
