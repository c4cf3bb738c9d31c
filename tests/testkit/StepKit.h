// Reads one scenario step from JSON text, as the scenario reader does for a file.
#pragma once

#include <string>

#include "ScenarioSteps.h"

namespace folio::testkit {

// The step of one JSON object; `error` is empty when it was read.
host::ScenarioStep ParseStep(const host::CStepKinds& kinds, const std::string& json, std::string& error);
// Reads the step (a read error fails the test) and runs it in `ctx`; a step that was not read
// gives a failed result "not read".
host::StepResult RunStep(const host::CStepKinds& kinds, host::StepContext ctx, const std::string& json);
// The error of reading the step, empty when it was read.
std::string StepError(const host::CStepKinds& kinds, const std::string& json);

}  // namespace folio::testkit
