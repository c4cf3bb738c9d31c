// CConfSysMgr: scheduled conferences of accounts the server side marks. It reads its switches
// and timings from the common server configuration (application 2, files 18 and 19), polls
// the own account's bookings with command 0x394 while no conference runs, starts a booked
// discussion conference by itself inside its booking window and tells the discussion so, tells
// the server when a conference of a chat starts and ends, and sets the own status to 50 while
// a conference of a marked account runs.
//
// It registers nothing: the host fetches its post-login, conference-event and configuration
// listeners through GetExtension. UI thread only.
#pragma once

#include <map>

#include "IConfSysMgr.h"
#include "base/JMTimerCallback.h"
#include "base/adapters/JMCommonServerConfigMgrExt.h"
#include "base/adapters/JMConferenceEventExt.h"
#include "base/adapters/JMNetSendSink.h"
#include "base/adapters/JMPostLoginFlowExt.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"
#include "hearth/JMString.h"

FOLIO_DEFINE_GUID(CLSID_ConfSysMgr, "{CCD395CD-1615-4062-98AD-14B441AE91D3}");

class CConfSysMgr : public com::CComObjectRootEx,
                    public com::IDispatchImpl<IConfSysMgr>,
                    public com::IDispatchImpl<IJMExtensionProvider>,
                    public com::IProvideClassInfoImpl<> {
public:
    // Timers.
    static constexpr DWORD kTimerAfterLogin = 1;
    static constexpr DWORD kTimerRequestConfList = 2;
    // The turn after a conference ended, when its session no longer counts as running.
    static constexpr DWORD kTimerAfterConfEnd = 3;
    // Defaults of the timings the configuration may change.
    static constexpr DWORD kDefaultQueryLoopIntervalMs = 30000;
    static constexpr DWORD kDefaultAutoStartTimeAheadSec = 900;
    static constexpr DWORD kDefaultAfterLoginTimeDelayMs = 1000;
    // How long before its start the user may start a booked conference.
    static constexpr DWORD kStartTimeAheadSec = 1800;
    // The own status while a conference of a marked account runs, and the one remembered
    // when none was.
    static constexpr DWORD kStatusInConference = 50;
    static constexpr DWORD kStatusDefault = 10;

    // A booked conference: the discussion, its start and end (server seconds), its owner.
    struct tagScheduleInfo {
        DWORD dwConfId = 0;
        DWORD dwStartTime = 0;
        DWORD dwEndTime = 0;
        ULONGLONG u64OwnerUin = 0;
    };

    CConfSysMgr();
    ~CConfSysMgr();
    CConfSysMgr(const CConfSysMgr&) = delete;
    CConfSysMgr& operator=(const CConfSysMgr&) = delete;

    FOLIO_COM_MAP(CConfSysMgr, IConfSysMgr, com::Via<IDispatch, IConfSysMgr>, IJMExtensionProvider, IJMComponent,
                  IProvideClassInfo)

    // IJMComponent
    HRESULT STDMETHODCALLTYPE Initialize() override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override;
    // IJMExtensionProvider: the conference-event, post-login and configuration listeners.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    // IConfSysMgr
    HRESULT STDMETHODCALLTYPE IsConfFlagSet(DWORD dwUin, BOOL* pbSet) override;
    HRESULT STDMETHODCALLTYPE IsAllowToStartConf(DWORD dwConfId, BOOL* pbAllow) override;

    // A reply to a 0x394 request (the reply sink's handler): a booking list replaces the
    // schedule and runs the automatic start; E_FAIL for another command or a failed one.
    HRESULT OnCsProtoRecvReply(IJMData* pReply);

    // What the component holds, for tests.
    const std::map<DWORD, DWORD>& FlagTable() const { return m_mapUinFlag; }
    const std::map<DWORD, tagScheduleInfo>& Schedule() const { return m_mapSchedule; }
    BOOL IsSelfConfBindedUin() const { return m_bIsSelfConfBindedUin; }
    DWORD QueryLoopInterval() const { return m_dwQueryLoopInterval; }
    DWORD AutoStartTimeAhead() const { return m_dwAutoStartTimeAhead; }
    DWORD AfterLoginTimeDelay() const { return m_dwAfterLoginTimeDelay; }
    DWORD SavedStatus() const { return m_dwSavedStatus; }

private:
    // Host callbacks.
    HRESULT OnFinalLoginOK(BOOL bFirstLogin);
    HRESULT OnConfigUpdate(WORD wAppId, DWORD dwFileId, DWORD dwState);
    HRESULT OnNotifyConfSysMsg(IJMData* pMsg);
    HRESULT OnConfEvt(DWORD dwUin, DWORD dwSessionType, DWORD dwEvent, IJMData* pData, BOOL* pbHandled);
    HRESULT OnRecvReply(IJMData* pReply, IJMData* pSent);
    HRESULT OnTimer(DWORD dwTimerId);

    // The configuration: the flag table empties, then files 18 and 19 are read and parsed in
    // this order, so that an entry of file 19 wins.
    void ReadConfig();
    BOOL ReadCSCRawData(WORD wAppId, DWORD dwFileId, IJMData** ppData);
    void ParseCSCRawData(IJMData* pData);

    void OnTimer_AfterLoginOK();
    void OnTimer_RequestConfList();
    void OnTimer_AfterConfEnd();
    void StartConfQueryLoop();
    void StopConfQueryLoop();
    HRESULT SendCSCmd0x394(DWORD dwOptType, DWORD dwConfId, DWORD dwStartTime, DWORD dwEndTime);

    HRESULT OnCsReply_RequestConfList(IJMData* pReply);

    BOOL IsAllowToStartConfInternal(DWORD dwStartTime, DWORD dwEndTime, DWORD dwTimeAhead, DWORD dwTimeDelay);
    BOOL IsAllowToAutoStartConf(const tagScheduleInfo& info);
    BOOL IsMyOwnConf(DWORD dwConfId);
    BOOL IsDiscMember(DWORD dwDiscUin, DWORD dwUin);
    HRESULT AutoStartConference();
    HRESULT StartConference(DWORD dwConfId);
    HRESULT OnConfSysMsg_StartConference(IJMData* pMsg, DWORD dwConfUin);

    HRESULT OnConfEvt_CloseConfClick(DWORD dwUin, DWORD dwSessionType);
    HRESULT OnConfEvt_ConfHasStarted(DWORD dwUin);
    HRESULT OnConfEvt_ConfHasEnded(DWORD dwUin);

    HRESULT SwitchToConferenceStatus();
    HRESULT RestoreStatus();
    HRESULT SetSelfStatus(DWORD dwStatus);
    HRESULT SendCustomCCMsg(DWORD dwDiscUin, DWORD dwMsgType);

    static CJMStringW GetTimeAsStr(DWORD dwTime);

    std::map<DWORD, DWORD> m_mapUinFlag;
    std::map<DWORD, tagScheduleInfo> m_mapSchedule;
    BOOL m_bIsSelfConfBindedUin = FALSE;
    DWORD m_dwSavedStatus = kStatusDefault;
    DWORD m_dwQueryLoopInterval = kDefaultQueryLoopIntervalMs;
    DWORD m_dwAutoStartTimeAhead = kDefaultAutoStartTimeAheadSec;
    DWORD m_dwAfterLoginTimeDelay = kDefaultAfterLoginTimeDelayMs;

    CJMPostLoginFlowExtPtr<CConfSysMgr> m_spPostLoginExt{this};
    CJMConferenceEventExtPtr<CConfSysMgr> m_spConfEventExt{this};
    CJMNetSendSinkPtr<CConfSysMgr> m_spNetSendSink{this};
    CJMTimerCallbackPtr<CConfSysMgr> m_spTimerCallback{this};
    CJMCommonServerConfigMgrExtPtr<CConfSysMgr> m_spConfigExt{this};
};
