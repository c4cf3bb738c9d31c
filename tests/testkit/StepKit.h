// Reads one scenario step from JSON text, as the scenario reader does for a file.
#pragma once

#include <string>

#include "ScenarioSteps.h"

namespace folio::testkit {

// The step of one JSON object; `error` is empty when it was read.
host::ScenarioStep ParseStep(const host::CStepKinds& kinds, const std::string& json, std::string& error);

}  // namespace folio::testkit
