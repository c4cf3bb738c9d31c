// The class aliases of the host's plug-in configuration (host/config/folio.json) in a test's
// core: interface ids used as class ids resolve to the plug-in's classes as in folio-host.
#pragma once

#include "HostCore.h"

namespace folio::testkit {

// Adds every alias of the configuration to the core; false (with a test failure) when the
// configuration cannot be read.
bool AddConfiguredClassAliases(host::CHostCore& core);

}  // namespace folio::testkit
