// The host's audio/video logic object of a conference session and its audio/video context.
//
// The session creates the object through the host core under the class id that is also this
// interface's id; besides this interface the object answers the conference-logic contract of
// the plug-in, as every logic object of a session does.
//
// The room operations (a room's description, a change of state, a new room, entering a room)
// and the engine operations of the conference logic (the engine session, the share and
// main-video rights) have a body that answers "not there", so that a stand-in which has no
// rooms need not write them.
#pragma once

#include <map>
#include <vector>

#include "calyx/AVGAbilityOption.h"
#include "calyx/AVGRoomCallback.h"
#include "calyx/AVGSession.h"
#include "calyx/AVGUserInfo.h"
#include "calyx/AVGUserList.h"
#include "calyx/AVGVideoLogic.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "win/WinTypes.h"

// The records of the room's members.
struct IAVGUserMgr : IUnknown {
    // The record of member `u64Uin` with a reference for the caller; E_FAIL and null when the
    // room has no such member.
    virtual HRESULT STDMETHODCALLTYPE GetUserInfo(ULONGLONG u64Uin, tagAVGUserInfo** ppInfo) = 0;
    // The room's members in room order, with a reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetMemberList(IAVGUserList** ppList) = 0;
    // The account of the room's owner; E_NOTIMPL where the manager does not know it.
    virtual HRESULT STDMETHODCALLTYPE GetRoomOwner(ULONGLONG* /*pu64Owner*/) { return E_NOTIMPL; }
    // The room's description; E_NOTIMPL where the manager has none.
    virtual HRESULT STDMETHODCALLTYPE GetRoomDesc(tagAVGRoomDesc* /*pDesc*/) { return E_NOTIMPL; }
    // Changes the own state in the room (AVGState_Audio); the reply reaches pCallback. TRUE
    // when the request was sent.
    virtual BOOL STDMETHODCALLTYPE ChangeAVState(LONG /*nState*/, IAVGChangeAVStateCallback* /*pCallback*/) {
        return FALSE;
    }
    // The own abilities for the room's streams; the manager takes its own reference.
    virtual HRESULT STDMETHODCALLTYPE SetAbilityOption(tagAVGAbilityOption* /*pOption*/) { return E_NOTIMPL; }
};
FOLIO_DECLARE_IID(IAVGUserMgr, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E01}");

// The room's control.
struct IAVGRoomCtrl : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE IsUserMuted(ULONGLONG u64Uin, BOOL* pbMuted) = 0;
    // Mutes or unmutes the member's audio for the room (dwType 0: the microphone).
    virtual HRESULT STDMETHODCALLTYPE MuteUser(ULONGLONG u64Uin, DWORD dwType) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnmuteUser(ULONGLONG u64Uin, DWORD dwType) = 0;
};
FOLIO_DECLARE_IID(IAVGRoomCtrl, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E02}");

// The reply to an embedded command, on the engine's thread (dwContext: the engine's own value).
struct IAVEmbedCmdCallback : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnEmbedChnReply(LONG eResult, WORD wSubSendCmd, const BYTE* pData, DWORD nLen,
                                                      DWORD dwContext) = 0;
};
FOLIO_DECLARE_IID(IAVEmbedCmdCallback, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E08}");

// The reply to a group-administrator notice (eResult non-zero: failed).
struct IAVGModifyGAdminCallback : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnModifyGAdmin(LONG eResult, DWORD dwReserved) = 0;
};
FOLIO_DECLARE_IID(IAVGModifyGAdminCallback, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E09}");

// The reply to a report of the own microphone's noise.
struct IAVGAudioReportStateCallback : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnReportState(LONG eResult, DWORD dwReserved) = 0;
};
FOLIO_DECLARE_IID(IAVGAudioReportStateCallback, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E0A}");

// The room's audio/video session: the embedded channel and the room's meeting-control state.
struct IAVGRoomSession : IUnknown {
    // Hands an embedded command of type wType to the engine; the reply reaches pCallback.
    virtual HRESULT STDMETHODCALLTYPE SendEmbedCmd(WORD wType, const BYTE* pData, DWORD dwLen,
                                                   IAVEmbedCmdCallback* pCallback) = 0;
    // Tells the room that u64Uin administers the group (dwValue 1); TRUE when the request was
    // taken, the reply reaching pCallback.
    virtual BOOL STDMETHODCALLTYPE SetGroupAdmin(ULONGLONG u64Uin, DWORD dwValue, IAVGModifyGAdminCallback* pCallback) = 0;
    // The room's microphone mode (1 quiet, 0 free, as the last push 16 left it).
    virtual HRESULT STDMETHODCALLTYPE GetRoomMicState(BYTE* pcMicOff) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRoomMicState(BYTE cMicOff) = 0;
    // Reports the own microphone's noise state.
    virtual HRESULT STDMETHODCALLTYPE ReportSelfMicNoisy(BOOL bNoisy, IAVGAudioReportStateCallback* pCallback) = 0;
};
FOLIO_DECLARE_IID(IAVGRoomSession, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E0B}");

// The local audio device (the microphone's capture).
struct IAVGLocalAudioDevice : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE StartRecord() = 0;
    virtual HRESULT STDMETHODCALLTYPE StopRecord() = 0;
    // 1 while it records.
    virtual HRESULT STDMETHODCALLTYPE IsRecording(BYTE* pcRecording) = 0;
    // The engine's noise-check level (0: no check).
    virtual HRESULT STDMETHODCALLTYPE SetNoisyCheckLevel(DWORD dwLevel) = 0;
};
FOLIO_DECLARE_IID(IAVGLocalAudioDevice, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E0C}");

// The engine's pushes on the embedded channel, on the engine's thread.
struct IConfEmbedDispatchSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnEmbedChnS2CPush(WORD wSubSendCmd, const BYTE* pData, DWORD nLen,
                                                        DWORD dwReserved1, DWORD dwReserved2) = 0;
};
FOLIO_DECLARE_IID(IConfEmbedDispatchSink, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E0D}");

// Another member's microphone noise, on the engine's thread.
struct IConfMicNoisyDispatchSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnS2CMicNoisy(ULONGLONG u64FromUin, BOOL bNoisy) = 0;
};
FOLIO_DECLARE_IID(IConfMicNoisyDispatchSink, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E0E}");

// The stream of the own shared screen. Started, the engine captures the capture rectangle
// of the desktop on its own thread, sends it to the room and, while the preview is on, hands
// each picture to the render target (account 0) on that thread. Once SetRenderTarget (null)
// or a stop has returned, no picture is in the old target any more.
struct IAVGScreenVideo : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetPreview(BOOL bOn) = 0;
    // Null clears it.
    virtual HRESULT STDMETHODCALLTYPE SetRenderTarget(IAVGVideoRender* pRender) = 0;
    // The encoding mode (TRUE: the sharp mode for text, FALSE: the smooth one for motion).
    virtual HRESULT STDMETHODCALLTYPE SetEncodeSwitch(BOOL bOn) = 0;
    // Started in this order, stopped in this order.
    virtual HRESULT STDMETHODCALLTYPE StartCapture() = 0;
    virtual HRESULT STDMETHODCALLTYPE StartSend() = 0;
    virtual HRESULT STDMETHODCALLTYPE StopCapture() = 0;
    virtual HRESULT STDMETHODCALLTYPE StopSend() = 0;
    // Takes the ability option last handed to the user manager.
    virtual HRESULT STDMETHODCALLTYPE ApplyAbility() = 0;
    // The desktop rectangle captured (screen coordinates); E_INVALIDARG for null.
    virtual HRESULT STDMETHODCALLTYPE SetCaptureRect(const RECT* pRect) = 0;
};
FOLIO_DECLARE_IID(IAVGScreenVideo, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E10}");

struct IAVGContext : IUnknown {
    // Each with a new reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetUserMgr(IAVGUserMgr** ppUserMgr) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRoomCtrl(IAVGRoomCtrl** ppRoomCtrl) = 0;
    // The room's audio/video session; E_FAIL where there is none.
    virtual HRESULT STDMETHODCALLTYPE GetAVSession(IAVGRoomSession** ppSession) {
        if (ppSession != nullptr) *ppSession = nullptr;
        return E_FAIL;
    }
    // The local audio device; FALSE where there is none.
    virtual BOOL STDMETHODCALLTYPE GetAudioDevice(IAVGLocalAudioDevice** ppDevice) {
        if (ppDevice != nullptr) *ppDevice = nullptr;
        return FALSE;
    }
    // The microphone's current energy.
    virtual HRESULT STDMETHODCALLTYPE GetMicEnergy(DWORD* /*pdwEnergy*/) { return E_NOTIMPL; }
    // The two audio collections: the members whose audio is blocked for the local user (by
    // account) and the members speaking now. Both are replaced; E_NOTIMPL where there are none.
    virtual HRESULT STDMETHODCALLTYPE GetAudioCollections(std::map<ULONGLONG, BYTE>* /*pBlocked*/,
                                                          std::vector<ULONGLONG>* /*pSpeaking*/) {
        return E_NOTIMPL;
    }
    // TRUE when the local user owns the room.
    virtual BOOL STDMETHODCALLTYPE IsSelfRoomOwner() { return FALSE; }
    // The stream of the own shared screen, with a new reference; E_FAIL where there is none.
    virtual HRESULT STDMETHODCALLTYPE GetScreenVideo(IAVGScreenVideo** ppVideo) {
        if (ppVideo != nullptr) *ppVideo = nullptr;
        return E_FAIL;
    }
};
FOLIO_DECLARE_IID(IAVGContext, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E03}");

// The share room's answers to the rights the session's logic asked for through its logic
// object; they arrive on the UI loop.
struct IAVGShareRoomSink : IUnknown {
    // A change of the own main-video state: change type 3 asked the right, 1 gave it back.
    virtual HRESULT STDMETHODCALLTYPE OnRoomChangeMyState(BYTE cChangeType, LONG nResultType) = 0;
    // The answer to RequestSubVideo (2 granted).
    virtual HRESULT STDMETHODCALLTYPE OnRoomGetShareRight(LONG nResult) = 0;
    // The answer to ReleaseSubVideo (2 released).
    virtual HRESULT STDMETHODCALLTYPE OnRoomReleaseShareRight(LONG nResult) = 0;
};
FOLIO_DECLARE_IID(IAVGShareRoomSink, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E07}");

// A member list's partner at the engine: the member changes and the conference's phase of the
// member-list extension, on the UI loop; results are not read.
struct IConfMemListNodeEvtSink : IUnknown {
    // A member changed; pInfo is its record (it may say that the member left).
    virtual HRESULT STDMETHODCALLTYPE RaiseUpdate(ULONGLONG u64Uin, tagAVGUserInfo* pInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE RaiseUpdateSelfMicNoisy(BOOL bNoisy) = 0;
    // Members joined or left: the list sorts again.
    virtual HRESULT STDMETHODCALLTYPE RaiseResort() = 0;
    // The conference's member-list extension starts (the room is entered) or ends.
    virtual HRESULT STDMETHODCALLTYPE RegisterExt() = 0;
    virtual HRESULT STDMETHODCALLTYPE UnregisterExt() = 0;
};
FOLIO_DECLARE_IID(IConfMemListNodeEvtSink, "{8633207E-BA67-4362-B3DF-B5E98C2AB245}");

struct IConfAVGLogic : IUnknown {
    // The audio/video context, with a new reference.
    virtual HRESULT STDMETHODCALLTYPE GetAVContext(IAVGContext** ppContext) = 0;
    // Creates a new room through the interface servers of the application reply (bIPv6: reach
    // them over IPv6); the reply reaches pCallback. Failed when the request was not sent.
    virtual HRESULT STDMETHODCALLTYPE RequestNewRoom(IJMBuffer* /*pKey*/, IJMArray* /*pIPv4Servers*/,
                                                     IJMArray* /*pIPv6Servers*/, BOOL /*bIPv6*/, BYTE /*cVideoMode*/,
                                                     ULONGLONG /*uConfId*/, IAVGRoomRequestCallback* /*pCallback*/,
                                                     DWORD /*dwReserved*/) {
        return E_NOTIMPL;
    }
    // Enters the existing room dwRoomID; the reply reaches pCallback. Failed when the request
    // was not sent.
    virtual HRESULT STDMETHODCALLTYPE EnterRoom(DWORD /*dwRoomID*/, ULONGLONG /*uConfId*/, IJMBuffer* /*pKey*/,
                                                IJMArray* /*pIPv4Servers*/, IJMArray* /*pIPv6Servers*/,
                                                BOOL /*bIPv6*/, DWORD /*dwVideoMode*/,
                                                IAVGRoomAcceptCallback* /*pCallback*/, DWORD /*dwReserved*/) {
        return E_NOTIMPL;
    }
    // The engine session of the conference, with a new reference.
    virtual HRESULT STDMETHODCALLTYPE GetAVGSession(IAVGSession** /*ppSession*/) { return E_NOTIMPL; }
    // Asks or gives back the share right for a share type; the answer reaches the advised sink.
    virtual HRESULT STDMETHODCALLTYPE RequestSubVideo(DWORD /*dwShareType*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE ReleaseSubVideo(DWORD /*dwShareType*/) { return E_NOTIMPL; }
    // Changes the own main-video state (3 ask the right, 1 give it back); S_OK when the
    // request was taken, the answer reaching the advised sink.
    virtual HRESULT STDMETHODCALLTYPE ChangeMainState(DWORD /*dwChangeType*/) { return E_NOTIMPL; }
    // The one sink of the share room's answers; the object holds it until UnadviseSink.
    virtual HRESULT STDMETHODCALLTYPE AdviseSink(IAVGShareRoomSink* /*pSink*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE UnadviseSink(IAVGShareRoomSink* /*pSink*/) { return E_NOTIMPL; }
    // The members speaking now, loudest first: a new array of their 64-bit accounts.
    virtual HRESULT STDMETHODCALLTYPE GetSpeakerList(DWORD /*dwReserved*/, IJMArray** /*ppList*/) { return E_NOTIMPL; }
    // The sinks of the embedded channel's pushes and of the members' noise pushes; a sink is
    // held until unregistered.
    virtual HRESULT STDMETHODCALLTYPE RegisterEmbedPushSink(IConfEmbedDispatchSink* /*pSink*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE UnregisterEmbedPushSink(IConfEmbedDispatchSink* /*pSink*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE RegisterMicNoisySink(IConfMicNoisyDispatchSink* /*pSink*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE UnregisterMicNoisySink(IConfMicNoisyDispatchSink* /*pSink*/) { return E_NOTIMPL; }
    // The member-list node sinks; a sink is held until unregistered.
    virtual HRESULT STDMETHODCALLTYPE RegisterMemListNodeSink(IConfMemListNodeEvtSink* /*pSink*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE UnregisterMemListNodeSink(IConfMemListNodeEvtSink* /*pSink*/) {
        return E_NOTIMPL;
    }
};
FOLIO_DECLARE_IID(IConfAVGLogic, "{4548AC5B-D8A8-47F2-9086-F777081031A1}");
