// Scenario steps of the automatic speed test:
//   "start speed test"   "uin", "sessionType" (1 discussion, 3 group): starts the test of that
//                        conference through the speed-test service, as the main logic does
//   "stop speed test"    stops it
#pragma once

#include "ScenarioSteps.h"

namespace host {

void AddSpeedTestSteps(CStepKinds& kinds);

}  // namespace host
