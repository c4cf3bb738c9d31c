// CConfSession: one conference in one chat (buddy, discussion or group).
//
// The session owns the conference logic objects and is the only channel between them: it
// raises an event to all of them, sends a query event to one after another until one
// answers, and hands one of them another by its key. Every logic object gets the session's
// owner proxy, never the session itself.
//
// The logic store is an order list and a key map: the order list holds every logic object
// under the number it got when it was added (numbers grow and are never reused while the
// session lives), the key map points each key at one number. The event walks run over a
// snapshot of the order list that holds its own references, so a handler may add or remove
// logic objects, or drop the session, without breaking the walk.
//
// The call set-up takes the session from no conference (state 0) to being in the conference
// (state 5): the application server creates the conference (states 1, 2) or lets the user
// join one (states 3, 4), the room is created or entered and changed to the audio state.
// Each request goes out through a command job or the audio/video logic object, and each reply
// comes back through one of the session's adapters; a reply that belongs to another state is
// reported and ignored, and a failed one is shown in the chat and closes the session through
// the conference service.
//
// UI thread only; no lock.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "ConfLogic.h"
#include "IConfAdapterLogic.h"
#include "IConfJobSink.h"
#include "IConfRoomInfo.h"
#include "IConfSession.h"
#include "core/InterfaceServerList.h"
#include "calyx/AVGRoomCallback.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "base/adapters/AVGChangeAVStateCallback.h"
#include "base/adapters/AVGRoomAcceptCallback.h"
#include "base/adapters/AVGRoomRequestCallback.h"
#include "core/ConfSessionMap.h"
#include "core/ConfSessionProxy.h"
#include "ConfSessionStartList.h"
#include "base/adapters/JMCallbackKey.h"
#include "base/JMTimerCallback.h"
#include "base/WeakOwner.h"
#include "base/ConfJobSinkAdapter.h"

struct IConfAVGLogic;
struct IAVGUserMgr;
namespace AppCs0x01_0x02 {
class CCsJob;
}
namespace AppCs0x05_0x06 {
class CCsJob;
}
namespace AppCs0xC1_0xC2 {
class CCsJob;
}

class CConfSession : public com::CComObjectRootEx,
                     public com::IDispatchImpl<IConfSession>,
                     public com::IProvideClassInfoImpl<>,
                     public IConfSessionStateSource {
public:
    CConfSession();
    ~CConfSession();
    CConfSession(const CConfSession&) = delete;
    CConfSession& operator=(const CConfSession&) = delete;

    FOLIO_COM_MAP(CConfSession, IConfSession, com::Via<IDispatch, IConfSession>, IProvideClassInfo,
                  IConfSessionStateSource)

    // Called once by the conference service right after creation: keeps the room
    // information and has the relation adapter manager create the adapter logic of the
    // session's chat kind. TRUE when the adapter logic was set.
    BOOL InitWithRoomInfo(IConfRoomInfo* pRoomInfo);
    // The host's audio/video logic object of this session, created on first demand.
    BOOL GetAVLogic(IConfAVGLogic** ppAVLogic);
    // Runs the factories in order: a key already registered is passed over, as is a row
    // without a factory; a factory that fails adds nothing. Start runs the session's start
    // list through here.
    void CreateStartLogics(std::span<const tagConfLogicFactory> factories);

    // IConfSession
    HRESULT STDMETHODCALLTYPE Start(LONG nStartType, IJMData* pArgs) override;
    HRESULT STDMETHODCALLTYPE Close(LONG nReason, DWORD dwCloseStatus) override;
    HRESULT STDMETHODCALLTYPE ReleaseAdapterLogic() override;
    HRESULT STDMETHODCALLTYPE GetRoomInfo(IConfRoomInfo** ppRoomInfo) override;
    HRESULT STDMETHODCALLTYPE GetGlobalInfo(tagConfGlobalInfo** ppGlobalInfo) override;
    HRESULT STDMETHODCALLTYPE GetRoomRequestFlag(BOOL* pbCreator) override;
    HRESULT STDMETHODCALLTYPE GetSessionState(DWORD* pdwState) override;
    HRESULT STDMETHODCALLTYPE SetSessionState(LONG nState) override;
    HRESULT STDMETHODCALLTYPE GetStartType(DWORD* pdwStartType) override;
    HRESULT STDMETHODCALLTYPE ChangeStartType(LONG nStartType, BOOL bQuiet) override;
    HRESULT STDMETHODCALLTYPE GetControl(IUnknown** ppControl) override;
    HRESULT STDMETHODCALLTYPE PostEvent73(IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE FireEvent(LONG nEvent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE QueryEvent(LONG nEvent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE FindLogic(REFGUID key, IUnknown** ppLogic) override;
    HRESULT STDMETHODCALLTYPE GetLogic(REFGUID key, IUnknown** ppLogic) override;
    HRESULT STDMETHODCALLTYPE GetAdapterLogic(IConfAdapterLogic** ppLogic) override;
    HRESULT STDMETHODCALLTYPE RemoveLogic(REFGUID key) override;
    HRESULT STDMETHODCALLTYPE FireEvent15() override;
    HRESULT STDMETHODCALLTYPE GetLastStep(LONG* pStep, LONG* pResult) override;
    BOOL STDMETHODCALLTYPE IsClosing() override;
    HRESULT STDMETHODCALLTYPE GetInterfaceServerInfo(DWORD* pdwCount, tagInterfaceServer** ppList) override;
    HRESULT STDMETHODCALLTYPE GetStartTime(DWORD* pdwStartTime) override;
    HRESULT STDMETHODCALLTYPE SetFilePath(BSTR bsPath) override;
    HRESULT STDMETHODCALLTYPE SetChooseMonitor(DWORD hMonitor) override;

    // IConfSessionStateSource: the conference service's map watches the state.
    BOOL STDMETHODCALLTYPE SetStateWatch(IConfSessionStateWatch* pWatch) override;

    // --- the call set-up ---

    // Creates the conference (AppRequest) when the room has no number or no key or the user
    // asked for something to be started, else joins it (AppAcceptAndSync); in a running
    // session only re-raises the start type.
    HRESULT BeginAppRequestOrAccept(ULONGLONG uConfId, ULONGLONG uPstnAppId);
    // S_OK sent, S_FALSE a request of that kind is pending, E_OUTOFMEMORY no job, E_FAIL not sent.
    HRESULT AppRequest(ULONGLONG uConfId, ULONGLONG uPstnAppId, DWORD dwUin);
    HRESULT AppAccept(DWORD dwRoomID, ULONGLONG uConfId, ULONGLONG uPstnAppId, IJMBuffer* pKey);
    // AppAccept, then SyncJoinOperation when it was sent.
    HRESULT AppAcceptAndSync(DWORD dwRoomID, ULONGLONG uConfId, ULONGLONG uPstnAppId, IJMBuffer* pKey);
    // Tells the application server of the join into dwRoomID; its reply is not read.
    void SyncJoinOperation(DWORD dwRoomID);
    // Asks the user manager to change to the audio state (step 500); TRUE when sent.
    BOOL ChangeToAudioState(IAVGUserMgr* pUserMgr);
    // Replaces the interface-server list by the IPv6 entries, then the IPv4 entries; a total
    // of none keeps the old list. Always TRUE.
    BOOL ParseInterfaceServers(IJMArray* arRoomServer, IJMArray* rpt_interface_addr);

    // The replies: S_OK handled, S_FALSE ignored (another state), E_FAIL the session was
    // released while its error was shown.
    HRESULT AppRequest_OnCallback(LONG nResult, DWORD dwKey, IJMData* pReply);
    HRESULT AppAccept_OnCallback(LONG nResult, DWORD dwKey, IJMData* pReply);
    HRESULT SyncJoin_OnCallback(LONG nResult, DWORD dwKey, IJMData* pReply);
    HRESULT RoomRequest_OnCallback(LONG nResult, const tagAVGRoomErrInfo* pErr, const tagAVGRoomRequestInfo* pRoom);
    HRESULT RoomAccept_OnCallback(LONG nResult, const tagAVGRoomErrInfo* pErr, DWORD RoomID, DWORD dwValue,
                                  DWORD dwTime, BYTE MicOff);
    HRESULT ChangeToAudioState_OnCallback(LONG nResult, const tagAVGChangeStateErrInfo* pErr, LONG ChangeReq,
                                          LONG ChangeRes, LONG AVStateType);

    // The wait of a discussion for its phone conference (timer number 1) and its answer.
    HRESULT OnCheckPstnConfTimer(DWORD dwTimerId);
    HRESULT OnGetConfIdByDiscId(VPCConfJobResult emResult, ULONGLONG uConfUin, ULONGLONG uConfId,
                                ULONGLONG uPstnAppId);
    // The 800 ms tick (timer number 0): event 5 in the conference.
    HRESULT OnTimer(DWORD dwTimerId);

    // Tells the user in the session's chat why a step failed: a known prompt, or the generic
    // tip with the sub-command, the code and the message. Changes nothing of the session.
    void ShowErrMsg(LPCWSTR pszFmtId, DWORD dwSubCmd, LONG nErrCode, const CJMStringW& strErrMsg);
    // One step of the multi-person call log, for discussion and group sessions.
    void ReportStep(int nStep, DWORD dwValue, const CJMStringW& strText1, const CJMStringW& strText2);

    // --- the close ---

    // The session data report (0x8009F6F): the room's uin and creation time, the initiator
    // kind, the last result and the state.
    void SessionDataReport();
    // Has the toolbar manager logic fill a last-conference status record and stores it with
    // the chores manager (which keeps it for a buddy chat only).
    void SaveLastConfStatus();
    // Asks the conference service to write the room-end tips, when the room has a number.
    void WriteRoomDestroyTips();
    // TRUE on the first call in the process and whenever the local date differs from that of
    // the previous call; every call remembers its time (one for the whole process).
    static BOOL IsSpecTimes();

private:
    // Events the session raises itself.
    enum : LONG {
        kEvtRoomEntered = 1,
        kEvtStateChanged = 2,
        kEvtStartTypeChanged = 3,
        kEvtShareArgs = 4,
        kEvtTick = 5,
        kEvt15 = 15,
        kQueryControl = 72,
        kQuery73 = 73,
    };

    // The session's two timers.
    static constexpr DWORD kTickTimerId = 0;
    static constexpr DWORD kPstnCheckTimerId = 1;

    // Ascending by number; an object added goes last, since numbers only grow.
    using LogicOrderList = std::vector<std::pair<DWORD, CJMComPtr<IConfBaseLogic>>>;

    // The owner proxy's two answers.
    HRESULT Proxy_GetSession(IConfSession** ppSession);
    HRESULT Proxy_GetGlobalInfo(tagConfGlobalInfo** ppGlobalInfo);

    // Gives the object the next number and the owner proxy, and registers it under the key.
    void AddLogic(REFGUID key, IConfBaseLogic* pLogic);
    // The entry of the number in the order list, or its end.
    LogicOrderList::iterator FindNumber(DWORD dwNumber);
    // The object registered under the key (no reference of its own), or null.
    IConfBaseLogic* LogicOfKey(REFGUID key);
    // The bag of event 4: the room's file path and chosen monitor, each only when set.
    CJMComPtr<IJMData> NewShareArgs() const;

    // Start's options into the global information block, once per block.
    void ApplyStartOptions(IJMData* pArgs);
    // The phone-conference wait: asks the discussion's state again and decides whether to
    // wait (the timer goes on), to fetch the ids or to start at once.
    HRESULT StartPstnWait(DWORD dwDiscUin);
    // The end of a failed reply: the code as last result, the message shown (inside a
    // reference the session takes on itself), then the close through the conference service
    // when the state is still dwState1 or dwState2. E_FAIL when the session went meanwhile.
    HRESULT FailReply(LONG nCode, LPCWSTR pszFmtId, DWORD dwSubCmd, const CJMStringW& strErrMsg, DWORD dwState1,
                      DWORD dwState2);
    // The room key the room information holds, or null.
    CJMComPtr<IJMBuffer> RoomKey() const;
    // The location buffers of an application reply into the global information block.
    void StoreLocation(IJMData* pReply);
    // The IPv6 interface servers of a reply, read only on an IPv6 or dual stack.
    CJMComPtr<IJMArray> IPv6ServersOf(IJMData* pReply) const;
    // The room mode of the user manager into the room information (1 to 4, else 0).
    void CopyRoomMode(IAVGUserMgr* pUserMgr);
    // For the step log: the initiator flag, the audio flag and the chat kind (0 for a buddy).
    BOOL IsStepInitiator() const;
    BOOL IsStepAudio() const;

    // The state is driven by the call set-up; tests reach it through this.
    friend class CConfSessionTestAccess;

    LogicOrderList m_logics;
    std::map<GUID, DWORD> m_mapLogicKeys;
    CJMComPtr<IConfAdapterLogic> m_spAdapterLogic;
    CJMComPtr<IConfRoomInfo> m_spRoomInfo;
    BOOL m_bRoomRequestCreator = FALSE;
    CConfSessionProxyPtr<CConfSession> m_spOwnerProxy{this};
    DWORD m_dwLogicCounter = 0;
    DWORD m_dwSessionState = 0;
    IConfSessionStateWatch* m_pStateWatch = nullptr;  // told of every change of the state
    DWORD m_dwStartType = 0;
    LONG m_nLastStep = 0;
    LONG m_nLastResult = 10000;
    CInterfaceServerList m_interfaceServers;
    std::unique_ptr<AppCs0x01_0x02::CCsJob> m_pAppRequestJob;
    CJMCallbackKeyPtr<CConfSession> m_spAppRequestReply{this};
    CAVGRoomRequestCallbackPtr<CConfSession> m_spRoomRequestCallback{this};
    std::unique_ptr<AppCs0x05_0x06::CCsJob> m_pAppAcceptJob;
    CJMCallbackKeyPtr<CConfSession> m_spAppAcceptReply{this};
    std::unique_ptr<AppCs0xC1_0xC2::CCsJob> m_pSyncJob;
    CJMCallbackKeyPtr<CConfSession> m_spSyncReply{this};
    CAVGRoomAcceptCallbackPtr<CConfSession> m_spRoomAcceptCallback{this};
    CAVGChangeAVStateCallbackPtr<CConfSession> m_spChangeAVStateCallback{this};
    DWORD m_dwStartTime = 0;
    CJMTimerCallbackPtr<CConfSession> m_spTickTimer{this};          // timer number 0
    Folio::TWeakOwner<CConfSession> m_weakThis{this};
    BOOL m_bClosing = FALSE;
    CConfJobSinkPtr<CConfSession> m_spJobSink{this};
    CJMTimerCallbackPtr<CConfSession> m_spPstnCheckTimer{this};     // timer number 1
    DWORD m_dwPstnCheckCount = 0;
    DWORD m_dwAppTypeAtStart = 0;
    DWORD m_dwInitiatorKind = 0;
};

// The class of the conference session.
FOLIO_DEFINE_GUID(CLSID_ConfSession, "{B75C21CE-793C-48EB-9B3E-29F7DB59C6C5}");
