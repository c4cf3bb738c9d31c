// Scenario steps that play the server pushes the audio/video plug-in level hands to the
// entries' listeners:
//   "conference list push"  "discussions", "groups": arrays of {"code", "appType",
//                           "userCount", "roomId"}: the running conferences of those chats
//   "room destroyed push"   "uin", "videoMode", "authType", "roomId"; "closedSecondsAgo"
//                           (default 0): the room-destroyed signal
//   "banner push"           "discussion" (its number) or "groupCode"; "appType", "shareType":
//                           the conference banner of a discussion or a group
// The timeline shows how many listeners took each push and what they answered.
#pragma once

#include "ScenarioSteps.h"

namespace host {

// Adds the kinds above.
void AddPushSteps(CStepKinds& kinds);

}  // namespace host
