// What the conference toolbars use of the host: the font description, the tip object, the
// contributed-button container with its source object, the skin service, and one button that
// a host component contributes to a group's top toolbar.
#pragma once

namespace host {

class CHostCore;

// The skin the host starts in.
constexpr long kHostSkinId = 2011;

void OfferToolbarServices(CHostCore& core);
// Takes back what OfferToolbarServices registered at the core's extension points.
void WithdrawToolbarServices(CHostCore& core);

}  // namespace host
