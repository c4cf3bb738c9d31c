// Scenario steps about the plug-in's conference service:
//   "expect mutex key"        "key": a key registered at the host's audio/video mutual
//                             exclusion; "text" (optional): the text it must have
//   "stop with sessions"      "sessions": [{ "uin", "sessionType" (1 discussion, 2 buddy,
//                             3 group), "appType" (1 audio, 2 video, 3 share) }, ...]:
//                             opens a room record with that application and a session for
//                             each through the conference service, then stops the
//                             components while it holds the service, and expects that every
//                             session made was closed exactly once and that the service
//                             knows no session and no room afterwards
#pragma once

#include "JsonObject.h"
#include "Scenario.h"

namespace host {

bool ParseExpectMutexKey(CJsonObject& fields, ScenarioStep& step);
bool ParseStopWithSessions(CJsonObject& fields, ScenarioStep& step);

}  // namespace host
