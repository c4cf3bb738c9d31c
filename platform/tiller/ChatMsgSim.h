// Control surface of sending chat messages: the user's chat font and every message sent.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMData.h"
#include "win/RichEdit.h"

namespace tiller::sim {

// The font LoadCharFormatConfig reads (none: it cannot be read; the default).
FOLIO_EXPORT void SetChatFont(const std::optional<CHARFORMATW>& font);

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
