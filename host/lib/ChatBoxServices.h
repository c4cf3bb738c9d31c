// What the conference chat box uses of the host: the picture-preprocessing worker, the address
// classifier, the message manager, and readable names of the chat box's extension points.
#pragma once

namespace host {

class CHostCore;

void OfferChatBoxServices(CHostCore& core);

}  // namespace host
