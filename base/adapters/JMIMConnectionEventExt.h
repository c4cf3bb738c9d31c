// The listener adapter of the host's connection events.
#pragma once

#include "base/ListenerAdapter.h"
#include "keelson/IMConnectionEventExt.h"

FOLIO_ADAPTER_KIND(CJMIMConnectionEventExt, IJMIMConnectionEventExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnConnectionEstablished, (), ())
    FOLIO_ADAPTER_CALLBACK(OnConnectionBroken, (), ())
    FOLIO_ADAPTER_CALLBACK(OnConnectionClosed, (), ())
};
FOLIO_ADAPTER_PTR(CJMIMConnectionEventExt);
