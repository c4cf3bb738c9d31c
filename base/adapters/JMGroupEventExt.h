// The listener adapter of the host's group events.
#pragma once

#include "base/ListenerAdapter.h"
#include "keelson/GroupEventExt.h"

FOLIO_ADAPTER_KIND(CJMGroupEventExt, IJMGroupEventExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnGroupMsg, (DWORD dwGroupUin, IJMData * pMsgData), (dwGroupUin, pMsgData))
    FOLIO_ADAPTER_CALLBACK(OnGroupEvent, (INT nEvent, DWORD dwGroupId, IJMData * pData), (nEvent, dwGroupId, pData))
};
FOLIO_ADAPTER_PTR(CJMGroupEventExt);
