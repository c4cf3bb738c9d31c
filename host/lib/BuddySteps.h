// Scenario steps of one-to-one calls:
//   "buddy answer"   "uin", "answer" ("join" or "refuse"); "delayMs" (500): how that buddy
//                    answers the user's next invitations: after the delay it joins the room
//                    (the room servers add it) or refuses (the embedded command 3 from it, pushed
//                    to the audio/video level's listeners); the timeline shows each answer
//   "select contacts" "entries": [{"name", "uins": [accounts]}, ...]: the user confirms the
//                    open contact chooser with that selection; "close": true closes it instead
//   "expect item"    "uin", "chatType" (0); "shown" (true), "child": whether the chat's
//                    invitation panel item is shown (and, when given, has that named child)
//   "add member"     "uin"; "sessionType" (2), "video" (false): the conference toolbar's
//                    add-member action in the session, with the status of an audio (or video)
//                    conference
//   "quick bar built" "uin": the buddy chat's quick bar, built later (tiller::sim::
//                    SetQuickbarBuiltLater), stands now, and the host raises chat-frame event 61
#pragma once

#include "ScenarioSteps.h"

namespace host {

// Adds the kinds above.
void AddBuddySteps(CStepKinds& kinds);

}  // namespace host
