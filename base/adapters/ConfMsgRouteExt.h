// The listener adapter of the invitation event point.
#pragma once

#include "IConfMsgRouteExt.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CConfMsgRouteExt, IConfMsgRouteExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnInviteEvt, (DWORD dwUin, int nChatType, int eEvt, IJMData* pEvtData),
                           (dwUin, nChatType, eEvt, pEvtData))
};
FOLIO_ADAPTER_PTR(CConfMsgRouteExt);
