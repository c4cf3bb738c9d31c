// Control surface of the chat-frame events: every event raised, with its bag.
#pragma once

#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMData.h"

namespace tiller::sim {

struct ChatFrameEventRaised {
    DWORD dwUin = 0;
    int nChatType = 0;
    DWORD nEvent = 0;
    CJMComPtr<IJMData> spData;  // the bag as raised (not a copy)
};
FOLIO_EXPORT std::vector<ChatFrameEventRaised> ChatFrameEvents();
FOLIO_EXPORT void ClearChatFrameEvents();

}  // namespace tiller::sim
