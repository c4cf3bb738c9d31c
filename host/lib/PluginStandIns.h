// Stand-ins the host offers for classes of the plug-in that this build does not have yet, so
// that a session can be started from a scenario: the conference window's stand-ins
// (PanelStandIns.h).
#pragma once

namespace host {

class CHostCore;

// Registers what the plug-in lacks, telling the timeline what each stand-in takes the place
// of; calling it again adds nothing.
void OfferPluginStandIns(CHostCore& core);

}  // namespace host
