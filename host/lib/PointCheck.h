// The host's own check that it raises every extension point its components answer: each
// running provider is asked for its listener of every candidate point; a point one answers
// is either raised by the host or listed among those it has no occasion for, with the reason.
#pragma once

#include <string>
#include <vector>

#include "com/ComTypes.h"

namespace host {

class CHostCore;

struct UnraisedPoint {
    GUID point;
    const char* name;
    const char* reason;
};

// The points a component answers that this host never raises, and why.
const std::vector<UnraisedPoint>& PointsWithoutOccasion();

// Every GUID written as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in the .h and .cpp files under
// `folders` (each once, in the order found).
std::vector<GUID> GuidsInSources(const std::vector<std::string>& folders);

struct PointCheck {
    std::vector<std::string> answered;  // "CConfGroupEntry answers IAVGSessionExtEvt: raised"
    std::vector<std::string> problems;  // an answered point neither raised nor listed; a stale listing
};

// Asks each running component of `core` that is an extension provider for each of
// `candidates`; what it answers is checked against the raised points and `without`.
PointCheck CheckAnsweredPoints(CHostCore& core, const std::vector<GUID>& candidates,
                               const std::vector<UnraisedPoint>& without);

}  // namespace host
