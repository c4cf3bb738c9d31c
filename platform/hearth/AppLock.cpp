#include "hearth/AppLock.h"

#include <atomic>

#include "hearth/AppLockSim.h"

namespace {

std::atomic<bool> g_bAppLocked{false};

}  // namespace

namespace Util::Misc {

BOOL IsAppLocked() { return g_bAppLocked.load() ? TRUE : FALSE; }

}  // namespace Util::Misc

namespace hearth::sim {

void SetAppLocked(bool bLocked) { g_bAppLocked.store(bLocked); }

}  // namespace hearth::sim
