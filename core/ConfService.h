// CConfService: the one conference service. It owns every conference session and every room
// record, both keyed by session id, remembers marked rooms and the times of room-destroyed
// tips, and listens to the host through its listener adapters.
//
// The host creates it early and registers its first listeners already in the constructor;
// Initialize registers the rest, Uninitialize closes every session and forgets every room,
// the destructor takes the listeners of the constructor back. UI thread only.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "ConfParam.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "core/AVGSessionExtEvt.h"
#include "core/JMAVCommEventExt.h"
#include "core/JMCallbackKey.h"
#include "core/JMConferenceEventExt.h"
#include "core/JMDataRouteFilterExt.h"
#include "core/JMNetSendSink.h"
#include "core/SelfStatusKeepConnectedCallback.h"
#include "core/YKChatFrameExt.h"
#include "zk/MsgBoxEx.h"

FOLIO_DEFINE_GUID(CLSID_ConfService, "{5A8A3696-3182-45BE-8B15-03EA91C472C6}");

// The three audio/video mutual-exclusion keys the service registers, and the string ids of
// their texts.
FOLIO_DEFINE_GUID(AVMUTEX_KEY_Conference, "{0D47AA6C-8B2F-4682-A2C0-55EFDFAED57B}");
FOLIO_DEFINE_GUID(AVMUTEX_KEY_Buddy, "{A2768365-A0B3-421F-A0DE-3A25627BF458}");
FOLIO_DEFINE_GUID(AVMUTEX_KEY_GroupAudio, "{15759BBA-55FC-44D7-B8E5-EA992E5385B4}");

class CConfService : public com::CComObjectRootEx,
                     public com::IDispatchImpl<IConfService>,
                     public com::IProvideClassInfoImpl<> {
public:
    CConfService();
    ~CConfService();
    CConfService(const CConfService&) = delete;
    CConfService& operator=(const CConfService&) = delete;

    FOLIO_COM_MAP(CConfService, IConfService, IJMComponent, com::Via<IDispatch, IConfService>, IProvideClassInfo)

    // Makes the session object of a room record (with one reference for the caller) for
    // CreateSession and the start. The default builds a CConfSession and initialises it with
    // the record; tests put their own in place.
    using SessionFactory = std::function<HRESULT(IConfRoomInfo* pRoomInfo, IConfSession** ppSession)>;
    // Returns the factory used so far; an empty one puts the default back.
    static SessionFactory SetSessionFactory(SessionFactory factory);

    // IJMComponent
    HRESULT STDMETHODCALLTYPE Initialize() override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override;

    // IConfService
    HRESULT STDMETHODCALLTYPE Call(DWORD dwUin, LONG nType, LONG nEvent, IJMData* pData, BOOL bQuery) override;
    HRESULT STDMETHODCALLTYPE IsAnySessionRunning(BOOL* pbRunning) override;
    HRESULT STDMETHODCALLTYPE IsSessionRunning(DWORD dwUin, LONG nType, BOOL* pbRunning) override;
    HRESULT STDMETHODCALLTYPE IsBuddySessionRunning(DWORD dwUin, BOOL* pbRunning) override;
    HRESULT STDMETHODCALLTYPE CheckMutexAndPrompt(BOOL bEnter, tagConfSessionID csid, DWORD eStartType) override;
    HRESULT STDMETHODCALLTYPE StartSession(tagConfSessionID csid, DWORD eStartType, IConfSession** ppSession,
                                           IJMData* pData, CConfParam* pParam) override;
    HRESULT STDMETHODCALLTYPE CreateSession(DWORD dwUin, LONG nType, IConfSession** ppSession,
                                            BOOL* pbCreated) override;
    HRESULT STDMETHODCALLTYPE GetSession(DWORD dwUin, LONG nType, IConfSession** ppSession) override;
    HRESULT STDMETHODCALLTYPE CloseSession(tagConfSessionID csid, LONG emReason, DWORD emCloseStatus) override;
    HRESULT STDMETHODCALLTYPE KickoutEverybody(tagConfSessionID csid, DWORD dwRoomNum) override;
    HRESULT STDMETHODCALLTYPE GetRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppRoomInfo,
                                          BOOL* pbCreated) override;
    HRESULT STDMETHODCALLTYPE FindRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppRoomInfo) override;
    HRESULT STDMETHODCALLTYPE RemoveRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppOld) override;
    HRESULT STDMETHODCALLTYPE SendEmbedCmd(WORD wEmbedCmdType, tagConfSessionID csid, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE InviteSessionUsers(tagConfSessionID csid, IJMArray* pUsers) override;
    HRESULT STDMETHODCALLTYPE WriteRoomDestroyTips(tagConfSessionID csid, DWORD dwRoomID) override;
    HRESULT STDMETHODCALLTYPE MarkRoom(DWORD dwUin, LONG nType, DWORD dwRoomID, DWORD dwCreateTime) override;
    HRESULT STDMETHODCALLTYPE IsMarkedRoom(DWORD dwUin, LONG nType, BOOL* pbMarked) override;

    // The session exists and its state is not 0.
    BOOL IsRunningSession(const tagConfSessionID& csid);
    // The first session, in map order, of account `dwUin` whose session id maps to chat type
    // `nChatType`; its session type, state and room record (from the rooms map, null when
    // there is none) go to the outputs that are given.
    BOOL FindSessionByChat(DWORD dwUin, INT nChatType, DWORD* pdwType = nullptr, DWORD* pdwState = nullptr,
                           IConfRoomInfo** ppRoomInfo = nullptr);
    // Tells the session to release its adapter logic and forgets it; the session goes to
    // ppRemoved when given. FALSE when there was none.
    BOOL RemoveSession(const tagConfSessionID& csid, IConfSession** ppRemoved = nullptr);
    // Milliseconds of the high-resolution counter.
    ULONGLONG GetMsClock();
    // Major version times 100 plus minor version of the client.
    static DWORD GetClientVersionNumber();
    // Closes the confirmation boxes still open.
    void CloseConfirmBoxes();

private:
    struct tagMarkedRoom {
        DWORD dwRoomID = 0;
        DWORD dwCreateTime = 0;
    };

    // Host events. Each is bound to its adapter; their handling comes with the host events,
    // the room commands and the presence handling, which complete these methods.
    HRESULT OnConfEvt(DWORD dwUin, DWORD dwSessionType, DWORD dwEvent, IJMData* pData, BOOL* pbHandled);
    HRESULT OnEvent(DWORD dwUin, INT nEvent, IJMData* pData);
    HRESULT OnComfirmCanCloseCF(DWORD dwUin, IJMData* pData, BOOL bAsk, BOOL* pbCanClose);
    HRESULT OnRouteData(BSTR bsRoute, IJMData* pRouteData, IJMData* pBehavior);
    HRESULT OnSessionEvt(INT nEvt, IJMData* pEvtInfo);
    HRESULT OnIsAnyGroupSessionRunning(BOOL* pbRunning);
    HRESULT OnBuddyForceCloseSession(DWORD dwBuddyUin, BOOL* pbHasSession, DWORD dwReserved);
    HRESULT OnCallback(LONG nResult, DWORD dwKey, IJMData* pReply);
    HRESULT OnRecvReply(IJMData* pReply, IJMData* pSent);
    HRESULT OnTimeOut(IJMData* pSent);
    HRESULT CloseAllConfWhenSelfStatusChanged();
    HRESULT UpdateAllStatusWhenSelfStatusChanged();

    void RegisterMutexKeys();

    std::map<tagConfSessionID, CJMComPtr<IConfSession>> m_mapSession;
    std::map<tagConfSessionID, CJMComPtr<IConfRoomInfo>> m_mapRoomInfo;
    std::map<tagConfSessionID, tagMarkedRoom> m_mapMarkedRoom;
    // Room id to the regulated time (seconds) of its last room-destroyed tip.
    std::map<DWORD, DWORD> m_mapRoomDestroyTipTime;
    std::vector<CJMComPtr<IJMMsgBoxEx>> m_vecConfirmBoxes;
    // The end-for-everybody command is in flight; the embedded-command job joins it with the
    // room commands.
    BOOL m_bKickoutInFlight = FALSE;
    // The audio/video mutual exclusion is held, and for which session.
    BOOL m_bInAVMutex = FALSE;
    tagConfSessionID m_csidAVMutex;
    // The parameters of the last successful start.
    CJMComPtr<CConfParam> m_spLastStartParam;
    LONGLONG m_llPerfFrequency = 0;  // read on first use

    CYKChatFrameExtPtr<CConfService> m_spChatFrameExt{this};
    CJMConferenceEventExtPtr<CConfService> m_spConfEventExt{this};
    CJMAVCommEventExtPtr<CConfService> m_spAVCommEventExt{this};
    CJMCallbackKeyPtr<CConfService> m_spCallbackKey{this};
    CJMDataRouteFilterExtPtr<CConfService> m_spRouteFilterExt{this};
    CJMNetSendSinkPtr<CConfService> m_spNetSendSink{this};
    CSelfStatusKeepConnectedCallbackPtr<CConfService> m_spKeepConnectedCallback{this};
    CAVGSessionExtEvtPtr<CConfService> m_spSessionExtEvt{this};
};
