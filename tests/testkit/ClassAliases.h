// The class aliases of the host's plug-in configuration (host/config/folio.json) in a test's
// core: interface ids used as class ids resolve to the plug-in's classes as in folio-host.
#pragma once

#include "HostCore.h"

namespace folio::testkit {

// Adds every alias of the configuration to the core; false (with a test failure) when the
// configuration cannot be read.
bool AddConfiguredClassAliases(host::CHostCore& core);

// Only the video area's, the sub-video state's and the member-state logic's aliases, which the
// main control's layout makes by interface id; the rest of the ids stay free for a test's fakes.
// The host objects' calls go to this core's timeline from now on.
void AddWindowClassAliases(host::CHostCore& core);

}  // namespace folio::testkit
