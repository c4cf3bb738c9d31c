// Control surface of the chat views: the pop-up and pack-up calls made.
#pragma once

#include <string>
#include <vector>

#include "com/Export.h"
#include "win/WinTypes.h"

namespace tiller::sim {

struct ChatViewCall {
    bool bPopup;  // PopupChatView, else PackupChatView
    DWORD dwUin;
    int nChatType;
    std::string bag;  // the bag's BOOL keys, "bRecordSizeChange=0 bReuseWnd=1"
    friend bool operator==(const ChatViewCall&, const ChatViewCall&) = default;
};
FOLIO_EXPORT std::vector<ChatViewCall> ChatViewCalls();
FOLIO_EXPORT void ClearChatViewCalls();
// Forgets every chat view's minimum size (Util::ChatSession::SetChatViewMinSize).
FOLIO_EXPORT void ClearChatViewMinSizes();

}  // namespace tiller::sim
