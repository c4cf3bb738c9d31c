// Control surface of the chat tips: the tips written, and code that runs while a tip is being
// written (the host may open the chat and pump its loop then).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/ComTypes.h"
#include "com/Export.h"

namespace calyx::sim {

struct ChatTip {
    enum class Kind { Gray, Blue };
    Kind kind = Kind::Gray;
    DWORD dwUin = 0;
    INT nChatType = 0;
    std::wstring text;
    INT nStyle = 0;
    INT nShowMs = 0;        // blue tips
    std::wstring linkText;  // blue tips
    GUID linkId = GUID_NULL;
    INT nFlag = 0;
};

// Every tip since the last clear, in writing order.
FOLIO_EXPORT std::vector<ChatTip> ChatTips();
FOLIO_EXPORT void ClearChatTips();
// Called with each tip while it is written, on the writing thread, after it is recorded;
// null: nothing runs.
FOLIO_EXPORT void SetChatTipObserver(std::function<void(const ChatTip&)> observer);

}  // namespace calyx::sim
