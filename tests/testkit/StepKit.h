// Reads one scenario step from JSON text, as the scenario reader does for a file.
#pragma once

#include <string>

#include "ScenarioSteps.h"
#include "calyx/CsJobSim.h"

namespace folio::testkit {

// The step of one JSON object; `error` is empty when it was read.
host::ScenarioStep ParseStep(const host::CStepKinds& kinds, const std::string& json, std::string& error);
// Reads the step (expecting no error) and runs it; a step that was not read fails.
host::StepResult RunStep(const host::CStepKinds& kinds, const std::string& json, host::StepContext& context);
// The error of reading the step; empty when it was read.
std::string StepError(const host::CStepKinds& kinds, const std::string& json);
// A request record of a server job, as the application server's answers read it.
calyx::sim::CsRequest Request(const char* pszJob, const char* pszOp, DWORD dwUin);

}  // namespace folio::testkit
