/*
 * Holds one process-wide IP stack value, IPv4 until SetIpStack replaces it, which
 * bslnet_getipstack reads from any thread.
 */
#include "basalt/BslNet.h"

#include <atomic>

#include "basalt/sim.h"

namespace {

std::atomic<INT> g_nIpStack{BSL_IPSTACK_IPV4};

}  // namespace

// Relaxed order is enough here because the value stands alone and no other data is published with
// it.
extern "C" INT bslnet_getipstack() { return g_nIpStack.load(std::memory_order_relaxed); }

namespace basalt::sim {

// The value is stored as given, with no check against EBslIpStack.
void SetIpStack(INT nStack) { g_nIpStack.store(nStack, std::memory_order_relaxed); }

}  // namespace basalt::sim
