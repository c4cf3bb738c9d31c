// The basalt library's network facts about this machine.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

// The IP stacks the machine offers.
enum EBslIpStack : INT {
    BSL_IPSTACK_IPV4 = 1,  // IPv4 only
    BSL_IPSTACK_IPV6 = 2,  // IPv6 only
    BSL_IPSTACK_DUAL = 3,  // both
};

// The machine's IP stack (EBslIpStack).
extern "C" FOLIO_EXPORT INT bslnet_getipstack();
