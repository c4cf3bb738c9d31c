// Control surface of the basalt library for the host and the tests.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace basalt::sim {

// What bslnet_getipstack reports from now on (1 IPv4 only, the start value; 2 IPv6 only;
// 3 both). Any value is reported as given.
FOLIO_EXPORT void SetIpStack(INT nStack);

}  // namespace basalt::sim
