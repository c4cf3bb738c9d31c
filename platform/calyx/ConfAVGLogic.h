// The host's audio/video logic object of a conference session and its audio/video context.
//
// The session creates the object through the host core under the class id that is also this
// interface's id; besides this interface the object answers the conference-logic contract of
// the plug-in, as every logic object of a session does.
//
// The room operations (a room's description, a change of state, a new room, entering a room)
// have a body that answers "not there", so that a stand-in which has no rooms need not write
// them; the host's objects answer them all.
#pragma once

#include "calyx/AVGRoomCallback.h"
#include "calyx/AVGUserInfo.h"
#include "calyx/AVGUserList.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

// The records of the room's members.
struct IAVGUserMgr : IUnknown {
    // The record of member `u64Uin` with a reference for the caller; E_FAIL and null when the
    // room has no such member.
    virtual HRESULT STDMETHODCALLTYPE GetUserInfo(ULONGLONG u64Uin, tagAVGUserInfo** ppInfo) = 0;
    // The room's members in room order, with a reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetMemberList(IAVGUserList** ppList) = 0;
    // The room's description; E_NOTIMPL where the manager has none.
    virtual HRESULT STDMETHODCALLTYPE GetRoomDesc(tagAVGRoomDesc* /*pDesc*/) { return E_NOTIMPL; }
    // Changes the own state in the room (AVGState_Audio); the reply reaches pCallback. TRUE
    // when the request was sent.
    virtual BOOL STDMETHODCALLTYPE ChangeAVState(LONG /*nState*/, IAVGChangeAVStateCallback* /*pCallback*/) {
        return FALSE;
    }
};
FOLIO_DECLARE_IID(IAVGUserMgr, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E01}");

// The room's control.
struct IAVGRoomCtrl : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE IsUserMuted(ULONGLONG u64Uin, BOOL* pbMuted) = 0;
};
FOLIO_DECLARE_IID(IAVGRoomCtrl, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E02}");

struct IAVGContext : IUnknown {
    // Each with a new reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetUserMgr(IAVGUserMgr** ppUserMgr) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRoomCtrl(IAVGRoomCtrl** ppRoomCtrl) = 0;
};
FOLIO_DECLARE_IID(IAVGContext, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E03}");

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
};
FOLIO_DECLARE_IID(IConfAVGLogic, "{4548AC5B-D8A8-47F2-9086-F777081031A1}");
