// Stand-ins the host offers for classes of the plug-in that this build does not have yet, so
// that a session can be started from a scenario: a relation adapter manager whose adapters
// send the application request the way of their chat kind, and a state logic that only
// takes the change to the audio state. Each is offered only while the plug-in has none.
#pragma once

namespace host {

class CHostCore;

// Registers what the plug-in lacks, telling the timeline what each stand-in takes the place
// of; calling it again adds nothing.
void OfferPluginStandIns(CHostCore& core);

}  // namespace host
