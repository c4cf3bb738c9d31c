// Control surface of the application-framework library for the host and the tests.
#pragma once

#include <vector>

#include "com/Export.h"
#include "hearth/JMData.h"

namespace vovido::sim {

// The chat-window events a match bag names, in its order; empty for a null bag or one not
// made by ChatFrameExtMatch::MakeCfgData.
FOLIO_EXPORT std::vector<INT> ChatFrameEventsOf(IJMData* pMatch);
// Whether a listener registered with `pMatch` gets event `nEvent`: a listener without match
// data gets every event.
FOLIO_EXPORT bool ChatFrameMatchWants(IJMData* pMatch, INT nEvent);

}  // namespace vovido::sim
