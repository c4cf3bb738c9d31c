// The host's chat-message control (the element "ChatMsgCtrl" of a chat window's chat area)
// and the message view it hands out: how the view shows the messages, and whether the chat
// area sits docked beside a conference.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "zk/ZKElement.h"

// The view's display styles: 1 plain, 2 bubbles.
struct ChatMsgView : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetDisplayStyle(INT nStyle) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDisplayStyle(INT* pnStyle) = 0;
    // The view's options, numbered from 1; E_INVALIDARG outside 1..4.
    virtual HRESULT STDMETHODCALLTYPE SetOption(INT nOption, BOOL bOn) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOption(INT nOption, BOOL* pbOn) = 0;
};
FOLIO_DECLARE_IID(ChatMsgView, "{6B0E3A91-4C27-4D85-9F13-2A8C5D7E0B46}");

struct ChatMsgCtrl : IUnknown {
    // The message view, with one reference.
    virtual HRESULT STDMETHODCALLTYPE GetMsgView(ChatMsgView** ppView) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDockedFlag(INT nFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDockedFlag(INT* pnFlag) = 0;
};
FOLIO_DECLARE_IID(ChatMsgCtrl, "{D41F7C08-9B5A-4E63-8A2D-71C6E0F93B25}");
