// Scenario steps of the user's mouse on the desktop:
//   "mouse"   "action" ("down", "move", "up" or "double": the main button pressed, the
//             pointer moved, the button released, a double click), "x", "y" (a screen
//             point): the pointer goes there, and the topmost shown window of the framework
//             that holds the point gets the mouse message at that point of the window (a
//             move first asks the window for its cursor)
#pragma once

#include "ScenarioSteps.h"

namespace host {

// Adds the kinds above.
void AddDesktopSteps(CStepKinds& kinds);

}  // namespace host
