// The listener adapter of the host's restore requests for a session's devices; an owner binds
// the devices it owns and the others answer E_NOTIMPL.
#pragma once

#include "base/ListenerAdapter.h"
#include "calyx/AVDeviceState.h"

FOLIO_ADAPTER_KIND(CAVDeviceHandleSink, IAVDeviceHandle, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRestoreMic, (BOOL* pbHandled), (pbHandled))
    FOLIO_ADAPTER_CALLBACK(OnRestoreSpeaker, (BOOL* pbHandled), (pbHandled))
    FOLIO_ADAPTER_CALLBACK(OnRestoreCamera, (BOOL* pbHandled), (pbHandled))
};
FOLIO_ADAPTER_PTR(CAVDeviceHandleSink);
