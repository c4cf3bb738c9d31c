// Scenario steps of the engine's measurements: "engine statistics" (what the room, the audio,
// the own camera and the members' received videos measure from now on) and "speakers" (who
// the engine lists as speaking, loudest first).
#pragma once

namespace host {

class CStepKinds;

void AddStatisticsSteps(CStepKinds& kinds);

}  // namespace host
