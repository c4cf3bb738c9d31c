// The host's chat-frame manager, reached through the plug-in core by this id. Its operations
// come with the callers that use them.
#pragma once

#include "com/Unknown.h"

struct ChatFrameMgr : IUnknown {
    // The manager's state of the chat frames: TRUE while a chat frame is being switched (the
    // host's own meaning).
    virtual BOOL STDMETHODCALLTYPE QueryState() = 0;
    // How many chats the chat window of pFrameType (Util::ChatSession::CreateChatFrameType)
    // holds as its tabs; E_INVALIDARG for a null type or out pointer.
    virtual HRESULT STDMETHODCALLTYPE GetChatCount(IUnknown* pFrameType, DWORD* pdwCount) = 0;
};
FOLIO_DECLARE_IID(ChatFrameMgr, "{BAE02432-CBAC-40E8-8E01-A28B062146C3}");
