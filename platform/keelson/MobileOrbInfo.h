// The host's service that knows the user's mobile client.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMCallback.h"

// Reached through the plug-in core by its id.
struct IMobileOrbInfoService : IUnknown {
    // Asks about the mobile client; the answer comes to `pCallback` later: -2 with a bag whose
    // "dwOrbVerStat" tells the client's state (1: none that can take the conference), or a
    // failure.
    virtual HRESULT STDMETHODCALLTYPE GetMobileOrbInfo(IJMCallback* pCallback) = 0;
};
FOLIO_DECLARE_IID(IMobileOrbInfoService, "{A125BDC6-8E81-4531-990F-99E7E0ED026B}");
