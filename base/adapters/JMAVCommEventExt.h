// The audio/video communication listener adapter.
#pragma once

#include "calyx/AVCommEventExt.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CJMAVCommEventExt, IJMAVCommEventExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnBuddyForceCloseSession, (DWORD dwBuddyUin, BOOL* pbHasSession, DWORD dwReserved),
                           (dwBuddyUin, pbHasSession, dwReserved))
    FOLIO_ADAPTER_CALLBACK(OnBuddyAVStatusUpdate, (DWORD dwBuddyUin, DWORD dwStatus), (dwBuddyUin, dwStatus))
};
FOLIO_ADAPTER_PTR(CJMAVCommEventExt);
