// IAVGRoomLogic: the room of an audio/video session.
#pragma once

#include "calyx/AVGUserList.h"
#include "com/Unknown.h"

struct IAVGRoomLogic : IUnknown {
    // The room's users, with a reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetUserList(IAVGUserList** ppList) = 0;
    // The room's members (the same kind of records as the user list), with a reference.
    virtual HRESULT STDMETHODCALLTYPE GetMemberList(IAVGUserList** ppList) = 0;
    // The record of the member `u64Uin` with a reference; FALSE when there is none.
    virtual BOOL STDMETHODCALLTYPE GetUserInfo(ULONGLONG u64Uin, tagAVGUserInfo** ppInfo) = 0;
};
FOLIO_DECLARE_IID(IAVGRoomLogic, "{38E8843F-D598-47D0-99BC-E38E2E18F5F5}");
