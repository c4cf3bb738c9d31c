// The host services the simulated host offers the plug-in from the start (the keep-connected
// object, the audio/video mutual exclusion, the group-video state, the start hook, the user
// settings, the extended message box and the group-finger services), and readable names for the extension points
// and services the conference service uses, so the timeline shows what it registered.
#pragma once

namespace host {

class CHostCore;

void OfferHostServices(CHostCore& core);

}  // namespace host
