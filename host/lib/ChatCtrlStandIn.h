// The three quick-bar buttons the host offers while the plug-in lacks them.
#pragma once

namespace host {

class CHostCore;

// Offers the face, picture and screen-capture buttons while the plug-in lacks them: each
// builds a button named after its kind under the parent.
void OfferQuickbarButtonStandIns(CHostCore& core);

}  // namespace host
