// Stand-ins the host offers for the conference window's classes while the plug-in lacks them:
// the main control and the conference's own window (built from "CFShare.xml"), the member-state
// logic that keeps one child "Member_<uin>" per joined member in its video-info panel, and
// the video-info panel. Each records its calls.
#pragma once

#include <string>
#include <vector>

namespace host {

class CHostCore;

// Offers each stand-in whose class the plug-in lacks; called by OfferPluginStandIns.
void OfferPanelStandIns(CHostCore& core);

// The calls the stand-ins took, in order ("MainWinCtrl.Create nUIMode=1", ...).
std::vector<std::string> PanelStandInCalls();
void ClearPanelStandInCalls();

}  // namespace host
