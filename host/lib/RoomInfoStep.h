// The scenario step that creates a room record of the plug-in, saves application information
// into it and prints its brief text:
//   "room brief text"  "uin" and "sessionType" (1 discussion, 2 buddy, 3 group): the session;
//                      "appType", "shareType" (optional), "roomId" (optional), "members"
//                      (account numbers), "userCount" (default: the number of members);
//                      "expect" (optional): a part the brief text must hold, which makes the
//                      step an expectation
#pragma once

#include "JsonObject.h"
#include "Scenario.h"

namespace host {

bool ParseRoomBriefText(CJsonObject& fields, ScenarioStep& step);

}  // namespace host
