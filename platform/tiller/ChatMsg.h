// Sending a chat message as the user: the user's chat font and the host's chat-message sender.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "tiller/MsgPack.h"
#include "win/RichEdit.h"

namespace Util::ChatSession {

// The user's chat font; FALSE (the format untouched) when none can be read.
FOLIO_EXPORT BOOL LoadCharFormatConfig(CHARFORMATW& cf);

}  // namespace Util::ChatSession

// Reached through the plug-in core by its id. Sends a message pack into a chat as the user.
struct IJMChatMsgSender : IUnknown {
    // `dwFlag` and `dwReserved` are the host's (0 from the plug-in).
    virtual HRESULT STDMETHODCALLTYPE SendChatMsg(DWORD dwUin, INT nChatType, DWORD dwFlag, IJMMsgPack* pPack,
                                                  DWORD dwReserved) = 0;
};
FOLIO_DECLARE_IID(IJMChatMsgSender, "{D3131402-2C44-4AA4-BAD5-D0F0D22EF36A}");
