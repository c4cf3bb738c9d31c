// Scenario steps of the rich-media invitation cards in chats:
//   "chat history"           "uin", "chatType", "messages": [{"time", "cookie", "startCp",
//                            "endCp"}]: the messages the chat's history answers questions from
//   "rich-media card"        "uin", "chatType", "content"; optionally "sender" (default 0: the
//                            user), "image", "startType", "shareType" (the business bag) and
//                            "inviteTime": with it the card is inserted at that time, else
//                            appended, through the entry service manager's rich-media manager,
//                            as the group chat's rich-media entry does; "fails" (bool)
//                            expects E_FAIL
//   "expect chat message"    "uin", "chatType"; any of "count" (messages written to the chat),
//                            and of its last message "showType", "cookie", "position", "self"
//   "expect card"            "index" (of the cards alive, default the last) and any of
//                            "title", "content", "image", "abstract", "response", "filled"
//                            (bool: its custom data was set); "count" (cards alive)
//   "click rich-media card"  "index" (default the last): the user clicks the card; the card's
//                            control tells the plug-in's click listeners
//   "own status"             "status": the own account's status changes (10 online, 20
//                            offline, 250 ...), told to the contact-status listeners
#pragma once

#include "HostCore.h"
#include "ScenarioSteps.h"

namespace host {

void AddRichMediaSteps(CStepKinds& kinds);
// The message-bubble service and the card control's class, unless they are there already.
void OfferRichMediaServices(CHostCore& core);

}  // namespace host
