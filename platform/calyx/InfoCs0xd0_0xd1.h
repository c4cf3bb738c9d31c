// The command job that asks the info server for a network speed-test task (command 0xd0,
// reply 0xd1). The reply reaches the listener on the UI loop as (nResult, the request's key,
// the reply bag): -2 a reply with data, -5 a time-out, anything else a failure.
#pragma once

#include <vector>

#include "calyx/CallbackKey.h"
#include "com/Export.h"

namespace InfoCs0xd0_0xd1 {

class FOLIO_EXPORT CCsJob {
public:
    CCsJob() = default;
    // A request still waiting for its reply is dropped: the reply never comes.
    ~CCsJob();
    CCsJob(const CCsJob&) = delete;
    CCsJob& operator=(const CCsJob&) = delete;

    // Sends the request bag; S_OK sent (the key in *pdwCookie when given), E_FAIL not sent.
    HRESULT TestIPSpeed(IJMData* pRequest, IJMCallbackKey* pCallback, DWORD* pdwCookie);

private:
    std::vector<DWORD> m_keys;
};

}  // namespace InfoCs0xd0_0xd1
