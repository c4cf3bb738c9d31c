// The listener adapters of the chat box: chat-frame notifications, stored faces, the input
// font, tabs, chat-box selection, rich picture messages, a session's send results, the
// picture worker's completions, link actions and the end of a data route.
#pragma once

#include "base/ListenerAdapter.h"
#include "keelson/LinkService.h"
#include "tiller/PicPreprocess.h"
#include "vovido/ChatBoxExt.h"

FOLIO_ADAPTER_KIND(CYKChatFrameEvt, IYKChatFrameEvt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnChatFrameEvent, (DWORD dwUin, INT nEvent, IJMData * pData), (dwUin, nEvent, pData))
};
FOLIO_ADAPTER_PTR(CYKChatFrameEvt);

FOLIO_ADAPTER_KIND(CYKStoreFaceExt, IYKStoreFaceExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnStoreFaceEvent, (DWORD dwUin, GUID guidPic, CJMStringW * pPath), (dwUin, guidPic, pPath))
};
FOLIO_ADAPTER_PTR(CYKStoreFaceExt);

FOLIO_ADAPTER_KIND(CCFFontExtPoint, ICFFontExtPoint, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnFontChanged, (DWORD dwUin, LONG nChatType, LONG nFont), (dwUin, nChatType, nFont))
};
FOLIO_ADAPTER_PTR(CCFFontExtPoint);

FOLIO_ADAPTER_KIND(CChatBoxMsgCntChgExt, IChatBoxMsgCntChgExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnTabWndActiveChg, (IUnknown * pTabWnd, BOOL bActive), (pTabWnd, bActive))
    FOLIO_ADAPTER_CALLBACK(OnUnReadMsgFlashWnd, (IUnknown * pChatFrame, BOOL * pbFlash), (pChatFrame, pbFlash))
};
FOLIO_ADAPTER_PTR(CChatBoxMsgCntChgExt);

FOLIO_ADAPTER_KIND(CAppChatBoxExt, IAppChatBoxExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnChatBoxExt, (LONG nExtId, DWORD dwUin, LONG nChatType), (nExtId, dwUin, nChatType))
};
FOLIO_ADAPTER_PTR(CAppChatBoxExt);

FOLIO_ADAPTER_KIND(CJMSendRichPicObjMsgExt, IJMSendRichPicObjMsgExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnSendRichPicObjMsgEvent, (DWORD dwUin, IJMData * pData), (dwUin, pData))
};
FOLIO_ADAPTER_PTR(CJMSendRichPicObjMsgExt);

FOLIO_ADAPTER_KIND(CJMSessionSendSink, IJMSessionSendSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnSendMsgReply, (DWORD dwUin, DWORD dwResult, IJMData * pData), (dwUin, dwResult, pData))
    FOLIO_ADAPTER_CALLBACK(OnUpdatePicProgress, (DWORD dwUin, DWORD dwProgress, GUID guidPic, DWORD dwTotal),
                           (dwUin, dwProgress, guidPic, dwTotal))
};
FOLIO_ADAPTER_PTR(CJMSessionSendSink);

FOLIO_ADAPTER_KIND(CPreprocessPicSink, IPreprocessPicSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnPicPreprocessed, (IJMMsgPack * pMsgPack, IJMData * pData), (pMsgPack, pData))
};
FOLIO_ADAPTER_PTR(CPreprocessPicSink);

FOLIO_ADAPTER_KIND(CJMDataRouteSink, IJMDataRouteSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnEndRouteData, (BSTR bsRoute, IJMData * pRouteData, IJMData * pResult),
                           (bsRoute, pRouteData, pResult))
};
FOLIO_ADAPTER_PTR(CJMDataRouteSink);
