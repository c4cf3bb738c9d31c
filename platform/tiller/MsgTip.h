// Tip lines the chat library writes into a chat window.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace Util::ChatSession {

// A tip line with icon `nIcon` in the chat (dwUin, nChatType: 0 buddy, 1 group, 3 discussion);
// what `dwFlag` selects is the host's. TRUE when written.
FOLIO_EXPORT BOOL WriteMsgTipInChatSession(DWORD dwUin, int nChatType, int nIcon, LPCWSTR pszText, DWORD dwFlag);

}  // namespace Util::ChatSession
