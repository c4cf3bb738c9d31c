// The listener adapter of keyed job replies. A reply may come from another thread, so the
// dispatch runs inside the adapter's critical section.
#pragma once

#include "calyx/CallbackKey.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CJMCallbackKey, IJMCallbackKey, ::Folio::EAdapterLock::Serialised) {
public:
    FOLIO_ADAPTER_CALLBACK(OnCallback, (LONG nResult, DWORD dwKey, IJMData* pReply), (nResult, dwKey, pReply))
};
FOLIO_ADAPTER_PTR(CJMCallbackKey);
