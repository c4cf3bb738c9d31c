// Stand-ins the host offers for the conference window's classes while the plug-in lacks them:
// the main control (built from "CFShare.xml", with the plug-in's video layout and state frame
// under its "ViewFrame") and the conference's own window. Each records its calls.
#pragma once

#include <string>
#include <vector>

#include "ConfWindowCtrl.h"
#include "com/ComPtr.h"
#include "com/Unknown.h"

namespace host {

class CHostCore;

// Offers each stand-in whose class the plug-in lacks; called by OfferPluginStandIns.
void OfferPanelStandIns(CHostCore& core);

// The chat control of the newest main-control stand-in that made one; null without one.
CJMComPtr<ICFChatFrameCtrl> NewestChatCtrl();
// The calls the stand-ins took, in order ("MainWinCtrl.Create nUIMode=1", ...).
std::vector<std::string> PanelStandInCalls();
void ClearPanelStandInCalls();
// Adds a call of an object that stands where a stand-in stood (tests).
void AddPanelStandInCall(std::string call);

}  // namespace host
