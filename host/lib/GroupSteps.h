// Scenario steps of joining a group's audio conference by link (a group, its code and the own
// membership come from the "group" step of InviteSteps.h, with "code" and "member"):
//   "join group verdict"  "group" (a group's number; its code goes into the verdict) or
//                         "code", "status" (default 0), "wording" (optional), "delayMs"
//                         (optional), or "timeOut": true: the answer to the next join request
//   "group joined"        "uin": the own account becomes a member of the group and the host
//                         raises EVENT_NEW_GROUP with the group's code
//   "expect command"      "type" (the message type name), "count" (exact) or "atLeast"
//                         (default 1): the server commands the plug-in sent
//   "expect group card"   "text" (the card's "JoinGAVInfo"), "joinButton" (default false),
//                         "count" (exact, default 1): the group cards shown
#pragma once

namespace host {

class CStepKinds;

void AddGroupSteps(CStepKinds& kinds);

}  // namespace host
