// Scenario steps of the group chat's own parts that call the plug-in's listeners:
//   "group sidebar tab"         "uin" (group), "tab" (the tab button's name): the user picks a
//                               tab of the group sidebar
//   "group info frame"          "uin": the sidebar asks whether its information frame hides;
//                               optionally "hidden" (bool) expects the answer
//   "group toolbar local mode"  "uin", "event" (1 query, 2 create, 3 reserved, 4 destroy): the
//                               group toolbar's dynamic tab in its local mode
//   "expect answered points raised"  every point a running component answers is raised by the
//                               host or listed as one it has no occasion for (PointCheck.h)
#pragma once

#include "ScenarioSteps.h"

namespace host {

void AddGroupChatPointSteps(CStepKinds& kinds);

}  // namespace host
