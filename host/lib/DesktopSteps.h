// Scenario steps of the user's mouse on the desktop and of the machine:
//   "mouse"   "action" ("down", "move", "up", "double" or "right": the main button pressed,
//             the pointer moved, the button released, a double click, a right click), "x", "y" (a screen
//             point): the pointer goes there, and the topmost shown window of the framework
//             that holds the point gets the mouse message at that point of the window (a
//             move first asks the window for its cursor)
//   "window"  "action" and "name" (the scenario's name for the window): "add" a top-level
//             window of another application at "rect" ([l, t, r, b]), optionally with
//             "class", "title", "exe" (its process's program) and "colour" ("#RRGGBB": what
//             it paints of itself, and what the screen shows at its rectangle from then on);
//             "move" it to "rect" (the screen shows its colour there); "minimise" it (its
//             restored place kept); "close" it
//   "processor level"         "level": what the audio/video library rates the machine from now
//                             on (40 at the start; below 15 nothing may be shared)
//   "expect window dragging"  "full": whether the system drags windows with their content
//                             (SPI_SETDRAGFULLWINDOWS) or as outlines
#pragma once

#include "ScenarioSteps.h"

namespace host {

// Adds the kinds above.
void AddDesktopSteps(CStepKinds& kinds);

// A window of another application paints itself in the colour, and the screen shows it at
// its rectangle from then on.
void ShowWindowColour(HWND hWnd, const RECT& rc, DWORD dwArgb);

}  // namespace host
