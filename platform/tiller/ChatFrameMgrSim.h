// Control surface of the host's chat-frame manager: a ready service object whose state query
// answers what was set.
#pragma once

#include "com/ComPtr.h"
#include "com/Export.h"

namespace tiller::sim {

// A new manager (register it under ChatFrameMgr's id); its state query answers `bState`.
FOLIO_EXPORT CJMComPtr<IUnknown> NewChatFrameMgr(bool bState);

}  // namespace tiller::sim
