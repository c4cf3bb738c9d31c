// Scenario steps of scheduled conferences (the configuration files come with "server
// config", InviteSteps.h, which also tells the configuration listeners):
//   "login done"                  "first" (default true): the login has gone through all its
//                                 steps (the post-login listeners)
//   "discussion"                  "uin", "members" (accounts); "name", "selfName",
//                                 "scheduled" (default true: the discussion carries scheduled
//                                 conferences), "confState" (0 to 2; none by default: the
//                                 discussion reports none): a discussion the host knows
//   "booking"                     "discussion", "owner", "startIn", "endIn" (seconds from now):
//                                 a booking the scheduled-conference server lists
//   "conference system message"   "discussion", "owner", "startIn", "endIn"; "subCommand"
//                                 (default 1): the servers' conference system message
//   "expect schedule command"     "op"; "discussion"; "count" (default 1): 0x394 requests
//                                 received so far
//   "expect own status"           "status": the own account's status now
//   "expect sent message"         "discussion", "text": a message the plug-in sent as the user
#pragma once

#include "ScenarioSteps.h"

namespace host {

// Adds the kinds above.
void AddScheduleSteps(CStepKinds& kinds);

}  // namespace host
