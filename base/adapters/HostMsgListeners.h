// Listener adapters of the host's message-come and quick-bar history events.
#pragma once

#include "base/ListenerAdapter.h"
#include "tiller/SessionEventExt.h"
#include "vovido/QuickBarButtonExt.h"

FOLIO_ADAPTER_KIND(CJMSessionEventExt, IJMSessionEventExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnMsgCome, (DWORD dwParam, DWORD dwUin, DWORD dwMsgType, IJMData* pMsg, DWORD dwReserved),
                           (dwParam, dwUin, dwMsgType, pMsg, dwReserved))
};
FOLIO_ADAPTER_PTR(CJMSessionEventExt);

FOLIO_ADAPTER_KIND(CYKQuickBarButtonExt, IYKQuickBarButtonExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnMsgHistoryEvt, (DWORD dwUin, DWORD dwValue, IJMData* pData), (dwUin, dwValue, pData))
};
FOLIO_ADAPTER_PTR(CYKQuickBarButtonExt);
