// One run of the simulated host: read the configuration and the scenario, load the plug-in,
// create its components, play the scenario on the UI loop, stop, check that the plug-in can
// unload, and unload it.
#pragma once

#include <ostream>

#include "HostOptions.h"

namespace host {

class CStepKinds;

enum HostExit : int {
    kExitPassed = 0,
    kExitFailed = 1,    // an expectation failed, or the plug-in refused to load or to unload
    kExitBadInput = 2,  // a bad option, file or library
};

// The timeline goes to `out` (unless quiet), then the result; input errors go to `err`.
// `kinds` are the step kinds the scenario may use.
int RunHost(const HostOptions& options, const CStepKinds& kinds, std::ostream& out, std::ostream& err);

}  // namespace host
