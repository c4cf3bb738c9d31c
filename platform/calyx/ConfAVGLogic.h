// The host's audio/video logic object of a conference session and its audio/video context.
//
// The session creates the object through the host core under the class id that is also this
// interface's id; besides this interface the object answers the conference-logic contract of
// the plug-in, as every logic object of a session does.
#pragma once

#include "calyx/AVGUserInfo.h"
#include "calyx/AVGUserList.h"
#include "com/Unknown.h"

// The records of the room's members.
struct IAVGUserMgr : IUnknown {
    // The record of member `u64Uin` with a reference for the caller; E_FAIL and null when the
    // room has no such member.
    virtual HRESULT STDMETHODCALLTYPE GetUserInfo(ULONGLONG u64Uin, tagAVGUserInfo** ppInfo) = 0;
    // The room's members in room order, with a reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetMemberList(IAVGUserList** ppList) = 0;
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
};
FOLIO_DECLARE_IID(IConfAVGLogic, "{4548AC5B-D8A8-47F2-9086-F777081031A1}");
