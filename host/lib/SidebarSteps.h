// Scenario steps of a group chat's sidebar and members: "sidebar marquee" asks the group
// session's sidebar logic for its marquee inside the group chat's sidebar frame (as the group
// sidebar's conference panel item does), and "group members added" makes accounts members
// of a group and tells the group listeners (event 29 with "arrNewUin").
#pragma once

namespace host {

class CStepKinds;

void AddSidebarSteps(CStepKinds& kinds);

}  // namespace host
