// Control surface of the host's outer plug-in check: the answer each plug-in gives, and the
// checks asked for.
#pragma once

#include <string>
#include <vector>

#include "com/ComTypes.h"
#include "com/Export.h"

namespace calyx::sim {

// The answer of every later check of that plug-in, delivered dwDelayMs after the call (-2, the
// plug-in is ready, at once until set). bAnswer false: checks of it get no answer at all.
FOLIO_EXPORT void SetOuterPluginAnswer(DWORD dwPluginId, LONG nResult, DWORD dwDelayMs = 0, bool bAnswer = true);
// Every check asked for, in order, as "CheckAndUpdatePlugin <id> <bForce>".
FOLIO_EXPORT std::vector<std::string> OuterPluginChecks();
// Answers all -2 at once again, the checks forgotten; an answer not yet delivered is dropped
// and its callback released here.
FOLIO_EXPORT void ResetOuterPluginUpdate();

}  // namespace calyx::sim
