// Control surface of the chat-message sender: every message sent.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMData.h"

namespace tiller::sim {

// A new chat-message sender (register it under IJMChatMsgSender's id).
FOLIO_EXPORT CJMComPtr<IUnknown> NewChatMsgSender();
struct SentChatMsg {
    DWORD dwUin = 0;
    INT nChatType = 0;
    DWORD dwFlag = 0;
    std::wstring text;            // the pack's text elements, joined
    CJMComPtr<IJMData> spFont;    // the pack's font bag, or null
};
FOLIO_EXPORT std::vector<SentChatMsg> SentChatMsgs();

}  // namespace tiller::sim
