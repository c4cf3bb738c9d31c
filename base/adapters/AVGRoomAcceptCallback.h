// The listener adapter of the reply to an existing-room request of the audio/video rooms.
#pragma once

#include "calyx/AVGRoomCallback.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CAVGRoomAcceptCallback, IAVGRoomAcceptCallback, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRoomAccept,
                           (LONG nResult, const tagAVGRoomErrInfo* pErr, DWORD RoomID, DWORD dwValue, DWORD dwTime,
                            BYTE MicOff),
                           (nResult, pErr, RoomID, dwValue, dwTime, MicOff))
};
FOLIO_ADAPTER_PTR(CAVGRoomAcceptCallback);
