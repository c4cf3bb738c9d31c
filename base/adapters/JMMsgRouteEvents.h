// Listener adapters of the host's message events: chain disposal, chain events, messages read
// on another terminal, and the pop-up tip sink.
#pragma once

#include "base/ListenerAdapter.h"
#include "tiller/MsgChainEvents.h"
#include "tiller/PopupTip.h"

FOLIO_ADAPTER_KIND(CJMMsgChainDisposeExt, IJMMsgChainDisposeExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnDisposeMsg, (BSTR bsKind, BSTR bsMainType, BSTR bsKey, IJMArray* pMessages),
                           (bsKind, bsMainType, bsKey, pMessages))
};
FOLIO_ADAPTER_PTR(CJMMsgChainDisposeExt);

FOLIO_ADAPTER_KIND(CJMMsgChainEvtExt, IJMMsgChainEvtExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnDeleteMsgChain, (BSTR bsKind, BSTR bsMainType, BSTR bsKey, IJMData* pExtra),
                           (bsKind, bsMainType, bsKey, pExtra))
};
FOLIO_ADAPTER_PTR(CJMMsgChainEvtExt);

FOLIO_ADAPTER_KIND(CJMMutilTerminalMsgMgrEventExt, IMutilTerminalMsgMgrEventExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRecvReadMsgNotifyForGroup, (DWORD dwGroupUin), (dwGroupUin))
    FOLIO_ADAPTER_CALLBACK(OnRecvReadMsgNotifyForDiscuss, (DWORD dwDiscussUin), (dwDiscussUin))
};
FOLIO_ADAPTER_PTR(CJMMutilTerminalMsgMgrEventExt);

FOLIO_ADAPTER_KIND(CJMPopupTipSink, IJMPopupTipSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnInitUpdate, (IZKFrame * pTipFrame, IJMData* pData), (pTipFrame, pData))
    FOLIO_ADAPTER_CALLBACK(OnMessage, (IZKFrame * pTipFrame, IJMData* pData, BSTR bsName, DWORD* pdwMsg),
                           (pTipFrame, pData, bsName, pdwMsg))
    FOLIO_ADAPTER_CALLBACK(OnTimerNeedDestroy, (IZKFrame * pTipFrame, IJMData* pData), (pTipFrame, pData))
};
FOLIO_ADAPTER_PTR(CJMPopupTipSink);
