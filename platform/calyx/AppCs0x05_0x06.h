// The command job that joins a running conference at the application server (command 0x05,
// reply 0x06). Replies as those of AppCs0x01_0x02::CCsJob.
#pragma once

#include <vector>

#include "calyx/CallbackKey.h"
#include "com/Export.h"

namespace AppCs0x05_0x06 {

class FOLIO_EXPORT CCsJob {
public:
    CCsJob() = default;
    // A request still waiting for its reply is dropped: the reply never comes.
    ~CCsJob();
    CCsJob(const CCsJob&) = delete;
    CCsJob& operator=(const CCsJob&) = delete;

    // Asks for the room servers of room dwRoomID with its key. S_OK sent (the request's key in
    // *pdwCookie when given), E_FAIL not sent.
    HRESULT RequestRoomSvrPC(DWORD dwRoomID, IJMBuffer* pKey, IJMCallbackKey* pCallback, DWORD* pdwCookie = nullptr);

private:
    std::vector<DWORD> m_keys;
};

}  // namespace AppCs0x05_0x06
