// Stand-ins the host offers for the conference window's video classes while the plug-in lacks
// them: the watch-video window of a member ({F8BDEE23-...}, built from
// "CFVideoWin.xml|CFVideoWin") and the video layout control that the main control's stand-in
// hands out as its element 7. Each records its calls ("VideoWin.SetVideoState 20002 2",
// "Layout.Add WatchMainVideoCtrl_15", "Layout.Sizes 20002=640x480", ...) and tells the timeline.
#pragma once

#include <string>
#include <vector>

#include "ConfWindowCtrl.h"
#include "com/ComPtr.h"

namespace host {

class CHostCore;

// Offers the watch-video window unless the plug-in has its class; called by OfferPanelStandIns.
void OfferVideoStandIns(CHostCore& core);

// A layout control over `pElement` (its views become the element's children): views are held
// in order, position 0 the main place; AddVideoCtrl refuses null and a view held already,
// DelVideoCtrl one not held; split view is on at first; UpdateVideoSizes gives each member
// video its size and records only when a size changed; 0x10066 (with the view in "ul64Arg0")
// is raised when a view takes position 0, 0x10067 after each add and removal.
CJMComPtr<ICFVideoLayoutCtrl> NewStandInVideoLayout(IZKElement* pElement);

std::vector<std::string> VideoStandInCalls();
void ClearVideoStandInCalls();

}  // namespace host
