// The host's popup menu (made through the plug-in core with PopupMenu's id as class and
// interface id): items are framework buttons with a name, a text, an enabled state and a
// property bag, appended in order; the menu opens at a point, and the item the user chooses
// raises ZKEvent_MenuItem (102) with the item as the element. The slide-toolbar helper opens
// a menu under a button.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "zk/HostObjects.h"
#include "zk/ZKElement.h"

// Directions the menu opens in, from the point (7: below and to the right).
constexpr INT kPopupMenuBelowRight = 7;

namespace Util::Misc::SlideToolbar {

// Opens the menu at the button's bottom-left corner; E_INVALIDARG for a null menu or button.
FOLIO_EXPORT HRESULT TrackPopupMenuForBtn(PopupMenu* pMenu, IZKElement* pButton, INT nDirection);

}  // namespace Util::Misc::SlideToolbar
