#include "tiller/SystemInfo.h"

#include <atomic>

#include "tiller/SystemInfoSim.h"

namespace {

std::atomic<DWORD> g_dwCores{4};

}  // namespace

namespace Util::Misc {

DWORD GetCPUCores() { return g_dwCores.load(); }

}  // namespace Util::Misc

namespace tiller::sim {

void SetCPUCores(DWORD dwCores) { g_dwCores.store(dwCores); }

}  // namespace tiller::sim
