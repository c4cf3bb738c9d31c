// The stand-in the host offers for a member's watch-video window ({F8BDEE23-...}, built from
// "CFVideoWin.xml|CFVideoWin") while the plug-in lacks it; the video layout it goes into is the
// main control's stand-in (PanelStandIns). It records its calls ("VideoWin.SetVideoState 20002
// 2") and tells the timeline.
#pragma once

#include <string>
#include <vector>

#include "ConfWindowCtrl.h"
#include "com/ComPtr.h"

namespace host {

class CHostCore;

// Offers the watch-video window unless the plug-in has its class; called by OfferPanelStandIns.
void OfferVideoStandIns(CHostCore& core);

std::vector<std::string> VideoStandInCalls();
void ClearVideoStandInCalls();

}  // namespace host
