// Scenario steps around the phone participants of discussion conferences and the display:
//   "phone member"           "discussion", "tinyid", "status" (1 to 3 in the call, 0 hung up):
//                            the room reports a phone member, as the user-list logic hands it
//                            to the phone-participant manager; the tips written show
//   "phone look-up answer"   "tinyid" and "identifier", or "fail": true: the back end answers
//                            the pending account look-up of the tinyid
//   "expect phone member"    "discussion", "tinyid"; "name" (the display name the member lists
//                            show) and/or "inCall" (bool)
//   "expect phone tip"       "text" (a part of it); "count" (exact) or at least one: the tips
//                            written into chats so far
//   "host display change"    "monitors": [{"monitor": [l, t, r, b], "work": [l, t, r, b],
//                            "scale": 1.0}]: the machine's monitors change and every window
//                            hears of it; the new work areas show
#pragma once

#include "ScenarioSteps.h"

namespace host {

// Adds the kinds above.
void AddPhoneMemberSteps(CStepKinds& kinds);

}  // namespace host
