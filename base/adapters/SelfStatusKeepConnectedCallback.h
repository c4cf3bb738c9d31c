// The presence listener adapter, added to the keep-connected object.
#pragma once

#include "calyx/KeepConnected.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CSelfStatusKeepConnectedCallback, ISelfStatusKeepConnectedCallback, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(CloseAllConfWhenSelfStatusChanged, (), ())
    FOLIO_ADAPTER_CALLBACK(UpdateAllStatusWhenSelfStatusChanged, (), ())
};
FOLIO_ADAPTER_PTR(CSelfStatusKeepConnectedCallback);
