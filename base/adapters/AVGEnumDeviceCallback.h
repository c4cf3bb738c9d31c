// The listener adapter of the engine's audio device enumeration.
#pragma once

#include "base/ListenerAdapter.h"
#include "calyx/AVGAudioLogic.h"

FOLIO_ADAPTER_KIND(CAVGEnumDeviceCallback, IAVGEnumDeviceCallback, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnEnumDevice, (BOOL bCapture, INT nIndex, LPCWSTR pszName, LPCWSTR pszGuid, BOOL bDefault),
                           (bCapture, nIndex, pszName, pszGuid, bDefault))
    FOLIO_ADAPTER_CALLBACK(OnEnumDeviceEnd, (DWORD dwFlags), (dwFlags))
};
FOLIO_ADAPTER_PTR(CAVGEnumDeviceCallback);
