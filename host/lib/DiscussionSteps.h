// Scenario steps over a discussion's events and the chat's element-extension items:
//   "discussion members added"  "discussion", "by" (the account that added them), "members":
//                               the host tells the member-change listeners (OnAddMems; one
//                               member with "one": true goes through OnAddOneMem)
//   "discussion member left"    "discussion", "member": OnOneMemExit
//   "discussion event"          "discussion", "event": OnDiscussEvent (event, 0, discussion, 1, 0)
//   "discussion pre-exit"       "discussion", "answer" ("ok" or "cancel": the answer of a box the
//                               plug-in shows meanwhile); optional expectations "box" (bool) and
//                               "cancel" (bool: the "bCancel" the listeners wrote)
//   "element extension item"    "point", "item" (GUIDs), "uin", optional "chatFrameType" (3) and
//                               "discussion" (a "dwDiscussId" of the query), "click" (bool): asks
//                               the item's properties of every listener of the point and prints
//                               them, then clicks it (event 0); optional "enabled" (bool)
//   "expect guide bubble"       "tip", optional "frame", "x", "y": a guide bubble popped so far
#pragma once

#include "ScenarioSteps.h"

namespace host {

class CHostCore;

// The extension points of the discussion chats that the host raises to its components.
void RaiseDiscussionPoints(CHostCore& core);
// Adds the kinds above.
void AddDiscussionSteps(CStepKinds& kinds);

}  // namespace host
