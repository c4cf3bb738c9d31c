// Scenario steps that raise the host events the conference service listens to, and offer the
// host services its room commands use (the command sender and its bags, the link services):
//   "host conference event"   "uin", "sessionType", "event"; "chatWord" (bool, event 1);
//                             optionally "handled" (bool): expects what the listener answered
//   "host chat window event"  "uin", "chatType" (0 buddy, 1 group, 3 discussion), "event";
//                             "key" (the key code of event 19)
//   "host chat window close"  "uin", "chatType", "ask" (bool): may the chat window close;
//                             optionally "canClose" (bool) expects the answer
//   "host presence"           "online" (bool): the own presence changes
// The timeline shows each event, what the listeners answered and what the bag carried back.
#pragma once

#include "HostCore.h"
#include "ScenarioSteps.h"

namespace host {

// Adds the kinds above.
void AddHostEventSteps(CStepKinds& kinds);
// Registers the command sender, the command bag class and the link services unless they are
// there already.
void OfferRoomCommandServices(CHostCore& core);

}  // namespace host
