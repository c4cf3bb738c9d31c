// The listener adapter of the invitation routing's button sink.
#pragma once

#include "IConfMsgRouteMgr.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CConfMsgRouteSink, IConfMsgRouteSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnCtrlClick, (BSTR bsCtrl, DWORD dwUin, int nChatType, IJMData* pData),
                           (bsCtrl, dwUin, nChatType, pData))
};
FOLIO_ADAPTER_PTR(CConfMsgRouteSink);
