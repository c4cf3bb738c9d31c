// The listener adapter of the engine's camera enumeration: one call per camera, then the end.
#pragma once

#include "base/ListenerAdapter.h"
#include "calyx/AVGVideoLogic.h"

FOLIO_ADAPTER_KIND(CAVGEnumCameraCallback, IAVGEnumCameraCallback, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnEnumCamera, (INT nIndex, LPCWSTR pszId, LPCWSTR pszName), (nIndex, pszId, pszName))
    FOLIO_ADAPTER_CALLBACK(OnEnumCameraEnd, (), ())
};
FOLIO_ADAPTER_PTR(CAVGEnumCameraCallback);
