// The application framework's chat helpers: whether chats show bubbles, and the picture
// files of the tip icons.
#pragma once

#include "com/Export.h"
#include "hearth/JMString.h"

namespace Util::Misc {

// TRUE while the host shows chat messages in bubbles.
FOLIO_EXPORT BOOL IsBubbleMode();
// The picture file of tip icon nIcon, from the host's "sysres:Misc" folder.
FOLIO_EXPORT CJMStringW GetTipIconFile(INT nIcon);

}  // namespace Util::Misc

namespace vovido::sim {

FOLIO_EXPORT void SetBubbleMode(bool bBubble);

}  // namespace vovido::sim
