// Scenario step of the area chooser, which nothing in the plug-in opens by itself:
//   "area chooser"  optional "limitMode" (0 by default): the first time, the host creates the
//                   chooser by its class id with a sink list of its own that writes each event
//                   to the timeline ("area chooser": "event 2 (2, window \"title\")", "event 2
//                   (1, (l, t, r, b))", "event 1 (0, 0)"); each time it shows the chooser over
//                   the virtual screen and tells it so. "mouse", "window" and "key" (message
//                   203 to "ChooseAreaWnd2") drive it; it is closed when the host stops.
//   "expect area chooser"  optional "mode" ("window" or "rectangle"), "locked" (a window was
//                   clicked) and "shown" ([l, t, r, b]: the screen rectangle its frame shows)
#pragma once

#include "ScenarioSteps.h"

namespace host {

// Adds the kind above.
void AddAreaChooserSteps(CStepKinds& kinds);

}  // namespace host
