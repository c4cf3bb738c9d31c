// Ids the plug-in shares with the host and its peers, written out as they stand, so that a
// test compares the plug-in's own constants with them rather than with themselves.
#pragma once

#include "com/Unknown.h"

namespace folio::test {

// The link of the conference's chat tips, answered by the conference service's link handler.
FOLIO_DEFINE_GUID(kConfLinkId, "{015DEC0A-2666-41C6-9D2A-E389513D8474}");

}  // namespace folio::test
