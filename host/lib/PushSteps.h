// Scenario steps that play the server pushes the audio/video plug-in level hands to the
// entries' listeners:
//   "conference list push"  "discussions", "groups": arrays of {"code", "appType",
//                           "userCount", "roomId"}: the running conferences of those chats
//   "room destroyed push"   "uin", "videoMode", "authType", "roomId"; "closedSecondsAgo"
//                           (default 0): the room-destroyed signal
//   "banner push"           "discussion" (its number) or "groupCode"; "appType", "shareType":
//                           the conference banner of a discussion or a group
//   "invitation push"       "uin", "chatType" (0, 1 or 3), "roomId"; "inviter" (a group's or a
//                           discussion's; a buddy invites itself), "mediaKind" (1), "autoJoin"
//                           (0), "sentSecondsAgo" (0), "serverRoomId" and "appType" (what the
//                           application server then knows of the chat's room: by default the
//                           pushed room and the media kind): a room invitation (signal 0x8D)
//   "terminal sync push"    "operation"; "videoMode", "authType": another terminal answered
//   "auto refuse"           "switch", "on" (true): a numbered auto-refuse switch of the user
//   "login time"            "secondsAgo": when this login happened
// The timeline shows how many listeners took each push and what they answered.
#pragma once

#include "ScenarioSteps.h"

namespace host {

// Adds the kinds above.
void AddPushSteps(CStepKinds& kinds);

}  // namespace host
