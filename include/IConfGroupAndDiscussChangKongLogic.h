// Meeting control of a group or discussion conference: the per-conference logic that sends
// the room's and the members' microphone commands, applies the server's pushes to the own
// microphone and debounces the own microphone's noise, its events, and the member-list menu
// item that makes the room quiet or free. The member-list node managers own one logic and
// one menu each.
#pragma once

#include "ComSinkContainer.h"
#include "IConfMemListNodeMgrLogic.h"
#include "com/Unknown.h"

struct IConfSession;


// The events of the meeting-control logic; results are not read.
struct IConfGroupAndDiscussChangKongLogicEvent : IUnknown {
    // A command failed at the server.
    virtual HRESULT STDMETHODCALLTYPE OnCommand_Send_Error(ULONGLONG u64Uin, DWORD dwErrorCode, DWORD wSubSendCmd) = 0;
    // Push 17 switched the own microphone.
    virtual HRESULT STDMETHODCALLTYPE OnCommand_Admin_Change_Mic(ULONGLONG u64Uin, BOOL bOpen) = 0;
    // The room's microphone mode is known or changed.
    virtual HRESULT STDMETHODCALLTYPE OnCommand_Admin_Change_Room_Mic_State(BOOL bMicStateOpen) = 0;
    // A member refused the control (push 18).
    virtual HRESULT STDMETHODCALLTYPE OnCommand_Refuse_AdminControl(ULONGLONG u64Uin) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnChangkongAdminStateChange(BOOL bAdmin) = 0;
    // A member's noise state (seconds of the tick count).
    virtual HRESULT STDMETHODCALLTYPE OnMicNoisyEvent(ULONGLONG u64Uin, BOOL bNoisy, DWORD dwTimeSec) = 0;
    // Every 5000 ms while the check runs.
    virtual HRESULT STDMETHODCALLTYPE OnMicNoisyEventRefresh(DWORD dwTimeSec) = 0;
};
FOLIO_DECLARE_IID(IConfGroupAndDiscussChangKongLogicEvent, "{C298903C-90F7-4242-B530-2F28E399BD26}");

using CConfGroupAndDiscussChangKongLogicEventMgr = CComSinkContainer<IConfGroupAndDiscussChangKongLogicEvent>;

struct IConfGroupAndDiscussChangKongLogic : IConfMemListNodeMgrLogic {
    // The room's mode as the room session holds it (1 quiet, 0 free); E_FAIL for a null
    // output or without the room session.
    virtual HRESULT STDMETHODCALLTYPE GetRoomMicState(BYTE* pcMicOff) = 0;
    // Applies a microphone state (non-zero: off) to the own microphone.
    virtual HRESULT STDMETHODCALLTYPE SetSelfMicOff(BYTE cMicOff) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetIsGroup(BOOL bGroup) = 0;
    virtual HRESULT STDMETHODCALLTYPE AdviseChangkongEvent(IConfGroupAndDiscussChangKongLogicEvent* pSink) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnadviseChangkongEvent(IConfGroupAndDiscussChangKongLogicEvent* pSink) = 0;
    // Command 17 (one member's microphone) and 16 (the room's mode): S_OK when it went out.
    virtual HRESULT STDMETHODCALLTYPE NotifyServerDiscussOwnerChangeSomeoneMic(ULONGLONG u64Uin, BOOL bEnable) = 0;
    virtual HRESULT STDMETHODCALLTYPE NotifyServerDiscussOwnerChangeRoomMicState(BOOL bEnable) = 0;
    // The engine's verdict on the own microphone's noise.
    virtual HRESULT STDMETHODCALLTYPE NotifySelfMicNoisy(BOOL bNoisy) = 0;
    // Tells the room that the local user administers the group, once.
    virtual HRESULT STDMETHODCALLTYPE SendServerIAmGroupAdmin() = 0;
    // Command 19 when the state differs from the last one sent.
    virtual HRESULT STDMETHODCALLTYPE NotifyServerLocalMicStateChange(BOOL bEnable) = 0;
    virtual HRESULT STDMETHODCALLTYPE RefreshRoomMicState() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetChangkongAdminState(BOOL bAdmin) = 0;
    virtual HRESULT STDMETHODCALLTYPE StartChangkong() = 0;
    virtual HRESULT STDMETHODCALLTYPE StopChangkong() = 0;
};
FOLIO_DECLARE_IID(IConfGroupAndDiscussChangKongLogic, "{F5016B21-050F-4545-A120-32121CCABF99}");

FOLIO_DEFINE_GUID(CLSID_ConfGroupAndDiscussChangKongLogic, "{A407DC16-C3FC-475F-B5BD-C99F9EE4CE51}");

// The member-list menu item of the right holder.
struct IChangkongListPopMenuExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE EnableAdminMenu() = 0;
    virtual HRESULT STDMETHODCALLTYPE DisableAdminMenu() = 0;
    virtual HRESULT STDMETHODCALLTYPE RegisterMenuExt() = 0;
    virtual HRESULT STDMETHODCALLTYPE UnregisterMenuExt() = 0;
};
FOLIO_DEFINE_GUID(CLSID_ChangkongListPopMenuExt, "{B1908382-0025-4FD3-BAAE-374A894B655C}");
FOLIO_DECLARE_IID(IChangkongListPopMenuExt, "{2F15A52C-96A0-4CDD-B9B4-2F618A67B9B7}");

// What the node manager hands the menu object (an interface of ours, so that a manager in
// another module can reach it too).
struct IChangkongListPopMenuSetup : IUnknown {
    // Replaces the held logic when it differs.
    virtual HRESULT STDMETHODCALLTYPE SetChangkongLogic(IConfGroupAndDiscussChangKongLogic* pLogic) = 0;
    // The group code or discussion number (the high half is 0) and the kind.
    virtual HRESULT STDMETHODCALLTYPE SetGroupInfo(DWORD dwCodeLow, DWORD dwCodeHigh, BOOL bGroup) = 0;
    // Inserts the member or replaces its flag.
    virtual HRESULT STDMETHODCALLTYPE SetMemberMicState(DWORD dwUin, BOOL bMicOpen) = 0;
};
FOLIO_DECLARE_IID(IChangkongListPopMenuSetup, "{5C1E7A30-8B24-4F6D-9E13-7A2D40B6C811}");
