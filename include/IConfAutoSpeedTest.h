// The automatic network speed test of a discussion or group conference: the main logic starts
// it with the conference and its own encoded quality record; the results go to the server.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// Reached through the host core as the service of its own id.
struct IConfAutoSpeedTest : IUnknown {
    // pData: "dwGroupUin" (32-bit), "wSessionType" (16-bit: 1 discussion, 3 group),
    // "buffReverse" (buffer). E_INVALIDARG for a null bag; S_OK and nothing done while a test
    // runs; E_FAIL for another session type or a request that could not be sent.
    virtual HRESULT STDMETHODCALLTYPE Start(IJMData* pData) = 0;
    // A running test is wound down at its next timer tick.
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
};
FOLIO_DECLARE_IID(IConfAutoSpeedTest, "{F8C63521-1BE4-44E2-A5B6-93032F02F624}");
