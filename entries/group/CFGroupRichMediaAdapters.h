// The listener adapter kinds of the group rich-media invitation entry.
#pragma once

#include "IConfMsgRouteExt.h"
#include "IRichMediaMsgCtrlExt.h"
#include "base/ListenerAdapter.h"
#include "tiller/MsgItemEventExt.h"

FOLIO_ADAPTER_KIND(CConfMsgRouteExt, IConfMsgRouteExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnInviteEvt, (DWORD dwUin, int nChatType, int eEvt, IJMData* pEvtData),
                           (dwUin, nChatType, eEvt, pEvtData))
};
FOLIO_ADAPTER_PTR(CConfMsgRouteExt);

FOLIO_ADAPTER_KIND(CRichMediaMsgCtrlExt, IRichMediaMsgCtrlExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRichMediaMsgCtrlClick, (DWORD dwUin, int nChatType, IJMData* pBizData),
                           (dwUin, nChatType, pBizData))
};
FOLIO_ADAPTER_PTR(CRichMediaMsgCtrlExt);

FOLIO_ADAPTER_KIND(CAppMoreMsgItemEventExt, IAppMoreMsgItemEventExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(onAfterWriteMsg, (DWORD dwValue, DWORD dwUin, int nChatType), (dwValue, dwUin, nChatType))
};
FOLIO_ADAPTER_PTR(CAppMoreMsgItemEventExt);
