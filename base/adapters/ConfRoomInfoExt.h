// The listener adapter of the room records' save broadcast.
#pragma once

#include "IConfRoomInfo.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CConfRoomInfoExt, IConfRoomInfoExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnAppInfoUpdate, (tagConfSessionID sessionID, IConfRoomInfo * pRoomInfo),
                           (sessionID, pRoomInfo))
};
FOLIO_ADAPTER_PTR(CConfRoomInfoExt);
