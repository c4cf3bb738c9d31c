// Scenario steps of the host's outer plug-in check (Util::OuterPluginUpdate):
//   "outer plugin"                "id" (2: the PDF viewer), "answer" (-2 ready, 0 an update
//                                 started, anything else a failure; default -2), "delayMs",
//                                 "noAnswer": true (checks of it are never answered)
//   "expect outer plugin checks"  "checks": the checks asked for so far, in order, as
//                                 "CheckAndUpdatePlugin <id> <bForce>"
#pragma once

#include "ScenarioSteps.h"

namespace host {

void AddOuterPluginSteps(CStepKinds& kinds);

}  // namespace host
