// The listener adapter kinds of the group rich-media invitation entry.
#pragma once

#include "IRichMediaMsgCtrlExt.h"
#include "base/ListenerAdapter.h"
#include "base/adapters/ConfMsgRouteExt.h"
#include "tiller/MsgItemEventExt.h"

// The owner's constructor binds its handler through the adapter's Bind method, named after the
// callback. No lock is taken, which fits an owner used on the UI thread only.
FOLIO_ADAPTER_KIND(CRichMediaMsgCtrlExt, IRichMediaMsgCtrlExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRichMediaMsgCtrlClick, (DWORD dwUin, int nChatType, IJMData* pBizData),
                           (dwUin, nChatType, pBizData))
};
FOLIO_ADAPTER_PTR(CRichMediaMsgCtrlExt);

FOLIO_ADAPTER_KIND(CAppMoreMsgItemEventExt, IAppMoreMsgItemEventExt, ::Folio::EAdapterLock::None) {
public:
    // The callback's lower-case spelling carries into the binder, BindonAfterWriteMsg.
    FOLIO_ADAPTER_CALLBACK(onAfterWriteMsg, (DWORD dwValue, DWORD dwUin, int nChatType), (dwValue, dwUin, nChatType))
};
FOLIO_ADAPTER_PTR(CAppMoreMsgItemEventExt);
