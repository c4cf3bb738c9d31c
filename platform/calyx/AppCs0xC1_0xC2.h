// The command job that tells the application server what this terminal did in a room
// (command 0xC1, reply 0xC2): operation 1 is the join. Replies as those of
// AppCs0x01_0x02::CCsJob.
#pragma once

#include <vector>

#include "calyx/CallbackKey.h"
#include "com/Export.h"

namespace AppCs0xC1_0xC2 {

class FOLIO_EXPORT CCsJob {
public:
    CCsJob() = default;
    // A request still waiting for its reply is dropped: the reply never comes.
    ~CCsJob();
    CCsJob(const CCsJob&) = delete;
    CCsJob& operator=(const CCsJob&) = delete;

    // S_OK sent (the request's key in *pdwCookie when given), E_FAIL not sent.
    HRESULT SyncOperation(DWORD dwOperation, DWORD dwRoomID, IJMBuffer* pKey, IJMCallbackKey* pCallback,
                          DWORD* pdwCookie = nullptr);

private:
    std::vector<DWORD> m_keys;
};

}  // namespace AppCs0xC1_0xC2
