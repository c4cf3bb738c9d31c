// CConfService: the one conference service. It owns every conference session and every room
// record, both keyed by session id, remembers marked rooms and the times of room-destroyed
// tips, and listens to the host through its listener adapters.
//
// StartSession is the one door through which a conference starts: it refuses in a few
// situations, lets a running session take the request, ends or asks to end another running
// conference, lets the session listeners veto, claims the audio/video mutual exclusion and
// only then makes or reuses the session and starts it.
//
// The host creates it early and registers its first listeners already in the constructor;
// Initialize registers the rest, Uninitialize closes every session and forgets every room,
// the destructor takes the listeners of the constructor back. UI thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "signalling/ConfParam.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "calyx/AppCs0x97_0x98.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "base/adapters/AVGSessionExtEvt.h"
#include "base/adapters/JMAVCommEventExt.h"
#include "base/adapters/JMCallbackKey.h"
#include "base/adapters/JMConferenceEventExt.h"
#include "base/adapters/JMDataRouteFilterExt.h"
#include "base/adapters/JMNetSendSink.h"
#include "base/adapters/SelfStatusKeepConnectedCallback.h"
#include "base/adapters/YKChatFrameExt.h"
#include "core/ConfSessionMap.h"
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

    // The user setting that ends another conference for a new start without asking.
    static constexpr wchar_t kRegEnterScreenShareSel[] = L"c_Registry_CF_EnterScrrenShareSel";

private:
    struct tagMarkedRoom {
        DWORD dwRoomID = 0;
        DWORD dwCreateTime = 0;
    };

    // Host events, each bound to its adapter (ConfServiceHostEvents.cpp).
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

    // The box telling that ending the group conference for everybody failed, over the group's
    // running session or its chat.
    void ShowKickoutFailBox(DWORD dwGroupUin);
    // Conference event 8: the icons and tool tip of the session's entries in the recent list
    // and the chat tab.
    HRESULT GetSessionIcons(const tagConfSessionID& csid, IJMData* pData, BOOL* pbHandled);
    // Chat-window event 16: the chat window closed.
    void OnChatFrameClosed(DWORD dwUin, INT nChatType);

    // The start. Each check may clear the continue flag to end the start there.
    // A box over the chat when the group's own video runs or the sibling application runs;
    // TRUE when the start is refused so.
    BOOL RefuseForGroupVideo(const tagConfSessionID& csid, DWORD eStartType);
    BOOL RefuseForSiblingApp(const tagConfSessionID& csid, DWORD eStartType);
    // A running session takes the request (its start type changes): clears the flag.
    void StartInRunningSession(BOOL& bContinue, const tagConfSessionID& csid, DWORD eStartType,
                               IConfSession** ppSession, IJMData* pData);
    // Another running session is closed, or the user is asked; clears the flag when it stays.
    void CheckOtherSessionRunning(BOOL& bContinue, const tagConfSessionID& csid, DWORD dwUinToEnd,
                                  INT nTypeToEnd, DWORD eStartType);
    void ConfirmCloseSession(BOOL& bContinue, const tagConfSessionID& csidToClose,
                             const tagConfSessionID& csidToStart, DWORD eStartType);
    // Every session listener may veto; FALSE when one did.
    BOOL SessionStartPreCheck(DWORD dwUin, DWORD dwType, DWORD eStartType);
    // Finds or makes the room record and the session, and starts it; a session that fails to
    // start is closed (a reused one is taken out first).
    HRESULT InternalStartSession(const tagConfSessionID& csid, DWORD eStartType, IConfSession** ppSession,
                                 IJMData* pData, CConfParam* pParam);
    // The session step report of the start (only with start parameters).
    void WriteSessionReport(CConfParam* pParam, LPCWSTR pszOpName, ULONGLONG u64EnterTime, ULONGLONG u64QuitTime);
    // The multi-person step log of the start (discussions and groups only).
    void WriteStartStepLog(const tagConfSessionID& csid, DWORD eStartType, int nStep, DWORD dwCode,
                           LPCWSTR pszText1, LPCWSTR pszText2);
    // The text naming a call of that start type in the chat: "AVMutex_Conference", or the
    // relation's own.
    CJMStringW MutexTextOf(const tagConfSessionID& csid, DWORD eStartType);

    CConfSessionMap m_mapSession;
    std::map<tagConfSessionID, CJMComPtr<IConfRoomInfo>> m_mapRoomInfo;
    std::map<tagConfSessionID, tagMarkedRoom> m_mapMarkedRoom;
    // Room id to the regulated time (seconds) of its last room-destroyed tip.
    std::map<DWORD, DWORD> m_mapRoomDestroyTipTime;
    std::vector<CJMComPtr<IJMMsgBoxEx>> m_vecConfirmBoxes;
    // The end-for-everybody command is in flight; the embedded-command job joins it with the
    // room commands.
    BOOL m_bKickoutInFlight = FALSE;
    // The embedded-channel jobs waiting for their completion, by request key.
    std::map<DWORD, std::unique_ptr<AppCs0x97_0x98::CCsJob>> m_mapEmbedJobs;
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
