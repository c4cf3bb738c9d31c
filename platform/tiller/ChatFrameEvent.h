// Events the chat library raises on a chat window's frame (the chat window's panels and tabs
// react to them).
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

namespace Util::ChatSession {

// Raises event `nEvent` with its bag on the chat (dwUin, nChatType); S_OK.
FOLIO_EXPORT HRESULT ChatFrameEvent(DWORD dwUin, int nChatType, DWORD nEvent, IJMData* pData);

}  // namespace Util::ChatSession
