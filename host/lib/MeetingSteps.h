// Scenario steps of meeting control in a group or discussion conference:
//   "group member"     "group", "uin", "admin" / "creator" (bool): another member's role in
//                      the group, which the room servers read for the meeting-control right
//                      (the group's roles decide it from then on)
//   "mic noise"        "noisy" (bool), optionally "from" (a member): the engine's verdict on
//                      the own microphone (told to the member lists' node managers), or a
//                      member's noise pushed from the engine's thread
//   "meeting push"     "from", "cmd" 16 with "mode" or 17 with "target" and "micOff": a member's
//                      command to the room servers, which check the right and push to those
//                      concerned; or "cmd" and "hex" ("01 00 ..."): these bytes pushed as they
//                      are. Bubble tips shown meanwhile go to the timeline ("tip").
//   "member menu"      "uin" (the group or discussion), "sessionType" (3 group, the default, or 1),
//                      "member", "text": both menu points offer the item with that text for the
//                      member's row; "click": true clicks it (its notice answered OK)
// The room servers put every embedded command and push on the timeline in hex ("room").
#pragma once

namespace host {

class CStepKinds;

void AddMeetingSteps(CStepKinds& kinds);

}  // namespace host
