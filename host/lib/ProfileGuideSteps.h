// The discussion's profile header, the guide window and the group's own-window member list as
// folio-host offers them:
//   the host services and objects they use (head control and service, verify codes, the user
//   card, contact-information filters, group reports, the member menu, the menu filler), the
//   profile header each discussion chat window (chat type 3) creates in its "TopPanel", and the
//   member list's row operations and the guide window's join on the timeline;
//   "group members"     "group", "first", "count": that many members from "first" on, and the
//                       group event 29 (its members changed) to the group listeners
//   "open guide window" the guide window by its class id, shown, its containers filled
//   "type text"         "name", "text": the user types into the element of an open window
//   "edit inline"       "name", "text": the user ends an edit of an inline editor with the text
//   "member list event" "event" (100, 102 or 106), "member" (not for 106): the list
//                       "CFMemberList" raises it with {"u64MemNodeUin"}
//   "discussion profile" "uin", "name", "creator", "creatorName", "createTime", "verifyCode":
//                       what the host knows of a discussion and its header shows
//   "rename answer"     "refused", "prompt": how the server answers the next renames
#pragma once

#include "ScenarioSteps.h"

namespace host {

class CHostCore;

void OfferProfileGuideServices(CHostCore& core);
// Closes the guide window and destroys the profile headers, before the components stop.
void StopProfileGuide(CHostCore& core);
void AddProfileGuideSteps(CStepKinds& kinds);

}  // namespace host
