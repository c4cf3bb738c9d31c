// Control surface of the host's chat-frame manager: a ready service object whose state query
// answers what was set.
#pragma once

#include "com/ComPtr.h"
#include "com/Export.h"

namespace tiller::sim {

// A new manager (register it under ChatFrameMgr's id); its state query answers `bState`.
FOLIO_EXPORT CJMComPtr<IUnknown> NewChatFrameMgr(bool bState);
// The chats the window of (dwUin, nChatType) holds, as every manager answers it (1 unless
// set; 0 forgets the setting).
FOLIO_EXPORT void SetChatFrameChatCount(DWORD dwUin, int nChatType, DWORD dwCount);

}  // namespace tiller::sim
