// Control surface of the host's guide bubbles: every one popped.
#pragma once

#include <string>
#include <vector>

#include "com/Export.h"
#include "win/WinTypes.h"

namespace vovido::sim {

struct GuideBubble {
    std::wstring tipName;
    std::wstring frameName;  // the name of the frame it points into
    LONG x = 0;
    LONG y = 0;
    std::wstring text;  // the bubble's own text, when it has one
    bool bOpen = true;  // until CloseBubbleTip on its frame
};
FOLIO_EXPORT std::vector<GuideBubble> GuideBubbles();
FOLIO_EXPORT void ClearGuideBubbles();

}  // namespace vovido::sim
