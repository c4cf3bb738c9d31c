#include "hearth/TimeUtil.h"

#include <atomic>

#include "hearth/TimeSim.h"
#include "win/Clock.h"

namespace {

std::atomic<DWORD> g_dwLoginServerTime{0};

}  // namespace

namespace Util::Time {

ULONGLONG GetTickCount64() { return win::CurrentClock().MonotonicMs(); }

ULONGLONG GetElapsedTime() { return win::CurrentClock().MonotonicMs(); }

ULONGLONG GetRegulatedTime() {
    const std::int64_t us = win::CurrentClock().WallUs();
    return us > 0 ? static_cast<ULONGLONG>(us / 1000000) : 0;
}

ULONGLONG GetRegulatedMilliTime() {
    const std::int64_t us = win::CurrentClock().WallUs();
    return us > 0 ? static_cast<ULONGLONG>(us / 1000) : 0;
}

DWORD GetLoginServerTime() { return g_dwLoginServerTime.load(); }

}  // namespace Util::Time

namespace hearth::sim {

void SetLoginServerTime(DWORD dwSeconds) { g_dwLoginServerTime.store(dwSeconds); }

}  // namespace hearth::sim
