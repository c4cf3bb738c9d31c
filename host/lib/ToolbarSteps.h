// Scenario steps of the conference toolbar and full screen: "toolbar command" (a command the
// toolbars raise to their listeners), "choose menu item" (the user picks an item of the open
// popup menu), "key" (a key message to an open window), "monitors" (the machine's monitors)
// and "layout view" (adds or removes a view of the panel's video layout, standing for the
// views of the video and share logics).
#pragma once

namespace host {

class CStepKinds;

void AddToolbarSteps(CStepKinds& kinds);

}  // namespace host
