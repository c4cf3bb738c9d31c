// The listener adapter of the reply to a new-room request of the audio/video rooms.
#pragma once

#include "calyx/AVGRoomCallback.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CAVGRoomRequestCallback, IAVGRoomRequestCallback, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRoomRequest,
                           (LONG nResult, const tagAVGRoomErrInfo* pErr, const tagAVGRoomRequestInfo* pRoom),
                           (nResult, pErr, pRoom))
};
FOLIO_ADAPTER_PTR(CAVGRoomRequestCallback);
