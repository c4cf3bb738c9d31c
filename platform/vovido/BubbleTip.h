// The host's guide bubbles: a named bubble pointing at a point of a frame.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"
#include "zk/ZKElement.h"

namespace BubbleTipMgr2 {

// Pops the guide bubble `pszTipName` at `pt` (layout units) of the frame; FALSE without a
// name or frame.
FOLIO_EXPORT BOOL PopupGuideBubbleTip(LPCWSTR pszTipName, IZKElement* pFrame, POINT pt);
// The same bubble with its own text.
FOLIO_EXPORT BOOL PopupGuideBubbleTip(LPCWSTR pszTipName, LPCWSTR pszText, IZKElement* pFrame, POINT pt);
// Closes the bubble open on the frame; FALSE when none is.
FOLIO_EXPORT BOOL CloseBubbleTip(IZKElement* pFrame);

}  // namespace BubbleTipMgr2
