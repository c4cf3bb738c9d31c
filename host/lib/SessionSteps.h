// Scenario steps that run a conference session of the plug-in against the simulated servers:
//   "start session"   "uin", "sessionType" (1 discussion, 2 buddy, 3 group), "startType"
//                     (default 1 audio): starts the conference through the conference
//                     service's StartSession, as a chat's entry does; passes when it started a
//                     session (or handed the start to the one already running).
//   "expect session"  "uin", "sessionType", "state" (0 to 5), optionally "lastStep" and
//                     "lastResult": the session's state and what its last step was
//   "room member"     "uin": another member joins the room; "leaves": true makes it leave
//   "end session"     "uin", "sessionType"; "closeStatus" (default 0): the conference
//                     service closes the session for the normal reason
//   "room mutes all"  "on" (bool): the room mutes everybody from now on, or no longer does
//   "room right results"  any of "mainRight" (default 3 granted), "mainGiveBack" (2),
//                     "shareRight" (2 granted), "shareRelease" (2): the share room's answers to
//                     the next video rights
//   "expect audio calls"  "calls" (array of texts): the calls the plug-in made of the engine's
//                     audio since the previous such step, in order ("EnumDevice", "StartEnc",
//                     "SetSpkVolume 100", ...; the ends of the starts are not among them)
#pragma once

#include "JsonObject.h"
#include "Scenario.h"

namespace host {

bool ParseStartSession(CJsonObject& fields, ScenarioStep& step);
bool ParseExpectSession(CJsonObject& fields, ScenarioStep& step);
bool ParseRoomMember(CJsonObject& fields, ScenarioStep& step);
bool ParseEndSession(CJsonObject& fields, ScenarioStep& step);
bool ParseRoomMutesAll(CJsonObject& fields, ScenarioStep& step);
bool ParseRoomRightResults(CJsonObject& fields, ScenarioStep& step);
bool ParseExpectAudioCalls(CJsonObject& fields, ScenarioStep& step);

}  // namespace host
