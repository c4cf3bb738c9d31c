// Scenario steps of the conference toolbar and full screen: "toolbar command" (a command the
// toolbars raise to their listeners), "choose menu item" (the user picks an item of the open
// popup menu), "key" (a key message to an open window) and "monitors" (the machine's
// monitors).
#pragma once

namespace host {

class CStepKinds;

void AddToolbarSteps(CStepKinds& kinds);

}  // namespace host
