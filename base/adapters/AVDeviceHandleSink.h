// The listener adapter of the host device service's restore requests of one session.
#pragma once

#include "base/ListenerAdapter.h"
#include "calyx/AVDeviceState.h"

FOLIO_ADAPTER_KIND(CAVDeviceHandleSink, IAVDeviceHandle, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRestoreMic, (BOOL* pbHandled), (pbHandled))
    FOLIO_ADAPTER_CALLBACK(OnRestoreSpeaker, (BOOL* pbHandled), (pbHandled))
};
FOLIO_ADAPTER_PTR(CAVDeviceHandleSink);
