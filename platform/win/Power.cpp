#include "win/Power.h"

#include <mutex>
#include <vector>

#include "win/Clock.h"
#include "win/PowerSim.h"

namespace {

struct PowerWorld {
    std::mutex lock;
    DWORD dwState = ES_CONTINUOUS;
    std::vector<win::sim::ExecutionStateCall> calls;
};

PowerWorld& World() {
    static auto* world = new PowerWorld;  // never destroyed: read until the process ends
    return *world;
}

}  // namespace

DWORD SetThreadExecutionState(DWORD esFlags) {
    const DWORD dwTick = GetTickCount();
    std::lock_guard<std::mutex> guard(World().lock);
    const DWORD dwPrevious = World().dwState;
    World().dwState = esFlags;
    World().calls.push_back({esFlags, dwTick});
    return dwPrevious;
}

namespace win::sim {

std::vector<ExecutionStateCall> ExecutionStateCalls() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().calls;
}

void ResetExecutionState() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().dwState = ES_CONTINUOUS;
    World().calls.clear();
}

}  // namespace win::sim
