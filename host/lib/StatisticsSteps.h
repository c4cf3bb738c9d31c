// Scenario steps of the engine's measurements: "engine statistics" (what the room, the audio,
// the own camera and the members' received videos measure from now on), "speakers" (who the
// engine lists as speaking, loudest first) and "volume control event" (the user works the
// toolbar's volume control).
#pragma once

namespace host {

class CStepKinds;

void AddStatisticsSteps(CStepKinds& kinds);

}  // namespace host
