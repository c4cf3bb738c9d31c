// Stand-ins the host offers for the conference window's classes while the plug-in lacks them:
// the member-list parts. Each records its calls.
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

// The calls the stand-ins took, in order ("MemberList.CreateList under ...", ...).
std::vector<std::string> PanelStandInCalls();
void ClearPanelStandInCalls();
// Adds a call of an object that stands where a stand-in stood (tests).
void AddPanelStandInCall(std::string call);

}  // namespace host
