// The command job that asks the info server for the room a chat's conference runs in
// (command 0x30, reply 0x31), by the chat's kind. The reply bag holds "nRetCode" and
// "dwRoomID" (0: no room); replies as those of AppCs0x01_0x02::CCsJob.
#pragma once

#include "calyx/CallbackKey.h"
#include "calyx/CsJobBase.h"
#include "com/Export.h"

namespace InfoCs0x30_0x31 {

class FOLIO_EXPORT CCsJob : public calyx::CCsJobBase {
public:
    // The room of a discussion, a buddy chat or a group, with the video mode of the room's
    // relation; S_OK sent (the key in *pdwCookie when given), E_FAIL not sent.
    HRESULT QueryRoomID_Discuss(DWORD dwUin, DWORD dwVideoMode, IJMCallbackKey* pCallback, DWORD* pdwCookie = nullptr);
    HRESULT QueryRoomID_Buddy(DWORD dwUin, DWORD dwVideoMode, IJMCallbackKey* pCallback, DWORD* pdwCookie = nullptr);
    HRESULT QueryRoomID_Group(DWORD dwUin, DWORD dwVideoMode, IJMCallbackKey* pCallback, DWORD* pdwCookie = nullptr);

private:
    HRESULT Query(const char* pszOp, DWORD dwUin, DWORD dwVideoMode, IJMCallbackKey* pCallback, DWORD* pdwCookie);
};

}  // namespace InfoCs0x30_0x31
