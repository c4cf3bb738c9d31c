// The listener adapter of the host's plain callbacks. An answer may come from another thread,
// so the dispatch runs inside the adapter's critical section.
#pragma once

#include "base/ListenerAdapter.h"
#include "hearth/JMCallback.h"

FOLIO_ADAPTER_KIND(CJMCallback, IJMCallback, ::Folio::EAdapterLock::Serialised) {
public:
    FOLIO_ADAPTER_CALLBACK(OnCallback, (LONG nResult, IJMData * pReply), (nResult, pReply))
};
FOLIO_ADAPTER_PTR(CJMCallback);
