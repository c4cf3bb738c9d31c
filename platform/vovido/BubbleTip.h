// The host's guide bubbles: a named bubble pointing at a point of a frame.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"
#include "zk/ZKElement.h"

namespace BubbleTipMgr2 {

// Pops the guide bubble `pszTipName` at `pt` (layout units) of the frame; FALSE without a
// name or frame.
FOLIO_EXPORT BOOL PopupGuideBubbleTip(LPCWSTR pszTipName, IZKElement* pFrame, POINT pt);

}  // namespace BubbleTipMgr2
