// The listener adapter of the share room's answers to the video rights asked through the
// engine logic.
#pragma once

#include "base/ListenerAdapter.h"
#include "calyx/ConfAVGLogic.h"

FOLIO_ADAPTER_KIND(CShareRoomSink, IAVGShareRoomSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRoomChangeMyState, (BYTE cChangeType, LONG nResultType), (cChangeType, nResultType))
    FOLIO_ADAPTER_CALLBACK(OnRoomGetShareRight, (LONG nResult), (nResult))
    FOLIO_ADAPTER_CALLBACK(OnRoomReleaseShareRight, (LONG nResult), (nResult))
};
FOLIO_ADAPTER_PTR(CShareRoomSink);
