// The audio/video communication extension point: events of one-to-one audio/video calls.
#pragma once

#include "com/Unknown.h"

struct IJMAVCommEventExt : IUnknown {
    // The buddy ended the one-to-one call by force: a listener with a session of that buddy
    // writes TRUE into *pbHasSession (when given) and ends it. `dwReserved` is 0.
    virtual HRESULT STDMETHODCALLTYPE OnBuddyForceCloseSession(DWORD dwBuddyUin, BOOL* pbHasSession,
                                                               DWORD dwReserved) = 0;
    // The audio/video status of a buddy changed.
    virtual HRESULT STDMETHODCALLTYPE OnBuddyAVStatusUpdate(DWORD dwBuddyUin, DWORD dwStatus) = 0;
};
FOLIO_DECLARE_IID(IJMAVCommEventExt, "{0E7C75A8-2392-4BDB-B2AF-7B6467224786}");
