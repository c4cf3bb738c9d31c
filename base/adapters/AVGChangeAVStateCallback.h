// The listener adapter of the reply to a change of the own audio/video state in a room.
#pragma once

#include "calyx/AVGRoomCallback.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CAVGChangeAVStateCallback, IAVGChangeAVStateCallback, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnChangeAVState,
                           (LONG nResult, const tagAVGChangeStateErrInfo* pErr, LONG ChangeReq, LONG ChangeRes,
                            LONG AVStateType),
                           (nResult, pErr, ChangeReq, ChangeRes, AVStateType))
};
FOLIO_ADAPTER_PTR(CAVGChangeAVStateCallback);
