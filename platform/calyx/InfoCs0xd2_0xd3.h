// The command job that reports the results of a network speed test to the info server
// (command 0xd2, reply 0xd3); replies as InfoCs0xd0_0xd1.
#pragma once

#include <vector>

#include "calyx/CallbackKey.h"
#include "com/Export.h"

namespace InfoCs0xd2_0xd3 {

class FOLIO_EXPORT CCsJob {
public:
    CCsJob() = default;
    // The reply still comes after the job is gone: the report is sent either way.
    ~CCsJob() = default;
    CCsJob(const CCsJob&) = delete;
    CCsJob& operator=(const CCsJob&) = delete;

    HRESULT SendIPPingInfo(IJMData* pReport, IJMCallbackKey* pCallback, DWORD* pdwCookie);
};

}  // namespace InfoCs0xd2_0xd3
