// The video area of a session's main control as the host drives it: real video controls of a
// member added to and removed from the plug-in's video layout (type 2 a watched member video
// named "Video_<uin>", type 3 a watched shared view named "Share_<uin>"), and the steps
// "layout view" (the same for a session of the scenario) and "element input" (a framework
// message such as 109 click or 113 double-click, or an event number with a bag, sent to a
// named element of the open windows).
#pragma once

#include "com/Unknown.h"

namespace host {

class CHostCore;
class CStepKinds;

// False without the panel's layout, when the control cannot be made or the layout refuses it.
bool AddLayoutVideo(CHostCore& core, IUnknown* pPanel, DWORD dwUin, DWORD dwType);
// False when the layout holds no control of that member and type.
bool RemoveLayoutVideo(IUnknown* pPanel, DWORD dwUin, DWORD dwType);

void AddVideoAreaSteps(CStepKinds& kinds);

}  // namespace host
