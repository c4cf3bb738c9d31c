// The chat window's chat view: popped up (shown in front of a docked panel) or packed up again,
// and the minimum size the chat window keeps for it.
#pragma once

#include "com/Export.h"
#include "hearth/JMData.h"
#include "win/WinTypes.h"

namespace Util::ChatSession {

// The bag carries "bRecordSizeChange" and "bReuseWnd"; S_OK, E_FAIL when the chat is not open.
FOLIO_EXPORT HRESULT PopupChatView(DWORD dwUin, int nChatType, DWORD dwReserved, IJMData* pData);
FOLIO_EXPORT HRESULT PackupChatView(DWORD dwUin, int nChatType, DWORD dwReserved, IJMData* pData);

// The minimum size of the chat's view (a chat never given one answers 0, 0); E_FAIL for a
// null output.
FOLIO_EXPORT HRESULT GetChatViewMinSize(DWORD dwUin, int nChatType, SIZE* pSize);
FOLIO_EXPORT HRESULT SetChatViewMinSize(DWORD dwUin, int nChatType, SIZE size);

}  // namespace Util::ChatSession
