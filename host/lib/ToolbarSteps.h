// Scenario steps of the conference toolbar and full screen: "toolbar command" (a command the
// toolbars raise to their listeners), "choose menu item" (the user picks an item of the open
// popup menu), "key" (a key message to an open window, or without "window" a key pressed in
// any application through the low-level keyboard hooks, "reaches" expecting whether the
// application got it), "scroll view" (the user scrolls a scroll view of an open window by
// "steps" of its scroll step or "to" a position down) and "monitors" (the machine's monitors).
#pragma once

namespace host {

class CStepKinds;

void AddToolbarSteps(CStepKinds& kinds);

}  // namespace host
