// Scenario steps that speak to the running session's logic objects:
//   "logic event"  "event", optionally "bag" (texts: "true"/"false" BOOL, digits DWORD, else a
//                  string): raises the logic event in the session of the conference engine, as
//                  the own user's actions do, and lets the loop run
#pragma once

namespace host {

class CStepKinds;

void AddLogicEventSteps(CStepKinds& kinds);

}  // namespace host
