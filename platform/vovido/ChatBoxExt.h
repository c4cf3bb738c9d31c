// The chat box's extension points beside the chat-window events: chat-frame notifications,
// stored faces, the input font, tab activation and flashing, chat-box selection and rich
// picture messages; and the type object that names a chat window.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

// Names one chat window: its account and chat-window type. Two objects naming the same
// window compare equal.
struct IYKChatFrameType : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetChatType(INT* pnChatType) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUin(DWORD* pdwUin) = 0;
    // Below 0, 0 or above 0 as this window orders before, with or after the other.
    virtual INT STDMETHODCALLTYPE Compare(IYKChatFrameType* pOther) = 0;
};
FOLIO_DECLARE_IID(IYKChatFrameType, "{AF705184-31D5-4571-B457-2795DF63DF55}");

// A tab of the chat box: the chat window it shows.
struct IYKChatTabWnd : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetChatFrame(IUnknown** ppChatFrame) = 0;
};
FOLIO_DECLARE_IID(IYKChatTabWnd, "{8A2F4E61-0C3D-4B95-A7E8-1D9B6F2C5E03}");

// Notifications of a chat window that are not chat-window events (501: the frame was laid out).
struct IYKChatFrameEvt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnChatFrameEvent(DWORD dwUin, INT nEvent, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IYKChatFrameEvt, "{149A2242-434A-41A2-AC67-647DFB861430}");

// A stored face the user picked in chat `dwUin`, with the picture's file.
struct IYKStoreFaceExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnStoreFaceEvent(DWORD dwUin, GUID guidPic, CJMStringW* pPath) = 0;
};
FOLIO_DECLARE_IID(IYKStoreFaceExt, "{BE47CF8E-9B26-4947-8F1A-FA112C342C5D}");

// The input font of chat `dwUin` changed; `nFont` is the host's font value.
struct ICFFontExtPoint : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnFontChanged(DWORD dwUin, LONG nChatType, LONG nFont) = 0;
};
FOLIO_DECLARE_IID(ICFFontExtPoint, "{BB6EF9DC-C76D-4A2C-AC6D-904797FC46EB}");

// The chat box's tabs: one became active or inactive; one is about to flash for unread messages
// (a listener may write FALSE to keep it from flashing).
struct IChatBoxMsgCntChgExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnTabWndActiveChg(IUnknown* pTabWnd, BOOL bActive) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnUnReadMsgFlashWnd(IUnknown* pChatFrame, BOOL* pbFlash) = 0;
};
FOLIO_DECLARE_IID(IChatBoxMsgCntChgExt, "{FFB72DDF-CABB-4037-9032-C5EC781DDFE4}");

// The chat box itself: 2 a chat was selected.
struct IAppChatBoxExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnChatBoxExt(LONG nExtId, DWORD dwUin, LONG nChatType) = 0;
};
FOLIO_DECLARE_IID(IAppChatBoxExt, "{1074CAE3-FD6C-4089-880F-F3DFDA97457C}");

// A rich picture message is about to be sent in chat `dwUin`.
struct IJMSendRichPicObjMsgExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnSendRichPicObjMsgEvent(DWORD dwUin, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IJMSendRichPicObjMsgExt, "{D82092DF-F9EC-46AD-BA70-3B00290EE73C}");
