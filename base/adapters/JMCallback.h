// The listener adapter of host results that may complete on another thread: the dispatch
// runs inside the adapter's critical section.
#pragma once

#include "base/ListenerAdapter.h"
#include "hearth/JMCallback.h"

FOLIO_ADAPTER_KIND(CJMCallback, IJMCallback, ::Folio::EAdapterLock::Serialised) {
public:
    FOLIO_ADAPTER_CALLBACK(OnCallback, (LONG nResult, IJMData* pData), (nResult, pData))
};
FOLIO_ADAPTER_PTR(CJMCallback);
