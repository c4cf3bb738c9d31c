// The command job that invites accounts into a conference (command 0x103, reply 0x104). The
// reply reaches the listener on the UI loop as (nResult, the request's key, the reply bag).
#pragma once

#include <vector>

#include "calyx/CallbackKey.h"
#include "com/Export.h"
#include "hearth/JMData.h"

namespace AppCs0x103_0x104 {

class FOLIO_EXPORT CCsJob {
public:
    CCsJob() = default;
    // A request still waiting for its reply is dropped: the reply never comes.
    ~CCsJob();
    CCsJob(const CCsJob&) = delete;
    CCsJob& operator=(const CCsJob&) = delete;

    // Invites the accounts of pAccounts (bags {"uint64_account", "uint32_account_type"}) into
    // the room. S_OK sent (the request's key in *pdwCookie when given), E_FAIL not sent.
    HRESULT InviteUser_Conference(IJMArray* pAccounts, DWORD dwRoomID, ULONGLONG uConfId, DWORD dwRoomFlag,
                                  BOOL bRoomCreator, DWORD dwVideoMode, INT nAppType, INT nShareType,
                                  INT nStartReason, ULONGLONG u64Reserved, IJMBuffer* pKey, IJMCallbackKey* pCallback,
                                  DWORD* pdwCookie, DWORD dwCreateTime);

private:
    std::vector<DWORD> m_keys;
};

}  // namespace AppCs0x103_0x104
