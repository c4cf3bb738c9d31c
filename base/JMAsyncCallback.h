// The listener adapter of a call on the next turn of the UI loop (JMTimer::SetAsyncCallback).
#pragma once

#include "base/ListenerAdapter.h"
#include "hearth/JMTimer.h"

FOLIO_ADAPTER_KIND(CJMAsyncCallback, IJMAsyncCallback, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnAsyncCall, (DWORD dwCallId), (dwCallId))
};
FOLIO_ADAPTER_PTR(CJMAsyncCallback);
