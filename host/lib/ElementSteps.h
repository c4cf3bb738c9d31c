// Scenario steps over the host's windows and the plug-in's elements (the GUI framework's
// element trees):
//   "open chat"        "uin", "chatType" (0 buddy, 1 group, 2 temporary buddy, 3 discussion):
//                      the chat window opens, built from its chat type's layout
//   "click"            "name": the user clicks the element; optionally "refused" (bool)
//                      expects the click to be refused (hidden, disabled) or taken
//   "expect element"   "name"; "exists" (bool, default true) and any of "hidden", "visible",
//                      "enabled" (bool), "face" (number), "text", "parent" (the parent's name)
//                      and "image" (the end of an image element's picture path)
//   "dump elements"    optionally "name": the tree under that element, else every open window
// Elements are found by name in the window of the chat given by "uin" and "chatType" when
// both are there, else in every open window in opening order; with "within", under the
// elements of that name in turn, the first that holds one (a window may hold several frames
// of one name: a chat's own quick bar and the conference chat's).
#pragma once

#include "ScenarioSteps.h"

namespace host {

// Adds the kinds above.
void AddElementSteps(CStepKinds& kinds);

}  // namespace host
