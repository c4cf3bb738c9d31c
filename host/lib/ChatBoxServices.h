// What the conference chat box and tab pages use of the host: the picture-preprocessing worker,
// the address classifier, the message manager, the tab buttons of item points, the discussion
// pages, and readable names of their extension points.
#pragma once

namespace host {

class CHostCore;

void OfferChatBoxServices(CHostCore& core);

}  // namespace host
