// The host's chat-message sender: sends a message pack into a chat as the user.
#pragma once

#include "com/Unknown.h"
#include "tiller/MsgPack.h"

// Reached through the plug-in core by its id.
struct IJMChatMsgSender : IUnknown {
    // `dwFlag` and `dwReserved` are the host's (0 from the plug-in).
    virtual HRESULT STDMETHODCALLTYPE SendChatMsg(DWORD dwUin, INT nChatType, DWORD dwFlag, IJMMsgPack* pPack,
                                                  DWORD dwReserved) = 0;
};
FOLIO_DECLARE_IID(IJMChatMsgSender, "{D3131402-2C44-4AA4-BAD5-D0F0D22EF36A}");
