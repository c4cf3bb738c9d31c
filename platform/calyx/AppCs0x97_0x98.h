// The command job of a one-to-one call's embedded channel (command 0x97, reply 0x98): accept,
// refuse or cancel the buddy's invitation. Replies as those of AppCs0x01_0x02::CCsJob. The
// requests it sends carry the buddy in dwUin and the cancel kind in dwSubType.
#pragma once

#include <vector>

#include "calyx/CallbackKey.h"
#include "com/Export.h"

namespace AppCs0x97_0x98 {

class FOLIO_EXPORT CCsJob {
public:
    CCsJob() = default;
    // A request still waiting for its reply is dropped: the reply never comes.
    ~CCsJob();
    CCsJob(const CCsJob&) = delete;
    CCsJob& operator=(const CCsJob&) = delete;

    // S_OK sent (the request's key in *pdwCookie when given), E_FAIL not sent.
    HRESULT AcceptInviteC2C(DWORD dwUin, DWORD dwRoomID, IJMBuffer* pKey, IJMCallbackKey* pCallback,
                            DWORD* pdwCookie = nullptr);
    HRESULT RefuseInviteC2C(DWORD dwUin, DWORD dwRoomID, IJMBuffer* pKey, IJMCallbackKey* pCallback,
                            DWORD* pdwCookie = nullptr);
    HRESULT CancelInviteC2C(DWORD dwUin, WORD wCancelType, DWORD dwRoomID, IJMBuffer* pKey,
                            IJMCallbackKey* pCallback, DWORD* pdwCookie = nullptr);

private:
    HRESULT Send(const char* pszOp, DWORD dwUin, DWORD dwSubType, DWORD dwRoomID, IJMBuffer* pKey,
                 IJMCallbackKey* pCallback, DWORD* pdwCookie);

    std::vector<DWORD> m_keys;
};

}  // namespace AppCs0x97_0x98
