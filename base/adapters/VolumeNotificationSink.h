// The listener adapter of the host device service's volume notices (the system's mute).
#pragma once

#include "base/ListenerAdapter.h"
#include "calyx/AVDeviceState.h"

FOLIO_ADAPTER_KIND(CVolumeNotificationSink, IVolumeNotificationSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnVolumeNotification, (DWORD dwType, IJMData* pData), (dwType, pData))
};
FOLIO_ADAPTER_PTR(CVolumeNotificationSink);
