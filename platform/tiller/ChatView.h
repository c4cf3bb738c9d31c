// The chat window's chat view: popped up (shown in front of a docked panel) or packed up again.
#pragma once

#include "com/Export.h"
#include "hearth/JMData.h"

namespace Util::ChatSession {

// The bag carries "bRecordSizeChange" and "bReuseWnd"; S_OK, E_FAIL when the chat is not open.
FOLIO_EXPORT HRESULT PopupChatView(DWORD dwUin, int nChatType, DWORD dwReserved, IJMData* pData);
FOLIO_EXPORT HRESULT PackupChatView(DWORD dwUin, int nChatType, DWORD dwReserved, IJMData* pData);

}  // namespace Util::ChatSession
