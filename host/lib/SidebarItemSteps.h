// Scenario steps of the items the chat sidebars show:
//   "server chat room"  "uin", "chatType" (0 buddy, 1 group, 3 discussion), "roomId",
//                       "appType" (default 1), "members" (account numbers, optional): the
//                       application server knows a running conference in the chat and answers
//                       the application-information fetch and the room-id query with it;
//                       room 0 makes it forget the chat's conference
//   "refresh item"      "point", "item" (ids), "uin" and "chatType" (optional, together): the
//                       host refreshes one item of an extension point, for one chat (its bag
//                       {"dwUin", "nChatFrameType"}) or, without a chat, with no bag, as it
//                       does when a chat window shows its sidebar
#pragma once

namespace host {

class CStepKinds;

void AddSidebarItemSteps(CStepKinds& kinds);

}  // namespace host
