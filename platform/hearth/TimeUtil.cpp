#include "hearth/TimeUtil.h"

#include "win/Clock.h"

namespace Util::Time {

ULONGLONG GetTickCount64() { return win::CurrentClock().MonotonicMs(); }

ULONGLONG GetRegulatedTime() {
    const std::int64_t us = win::CurrentClock().WallUs();
    return us > 0 ? static_cast<ULONGLONG>(us / 1000000) : 0;
}

ULONGLONG GetRegulatedMilliTime() {
    const std::int64_t us = win::CurrentClock().WallUs();
    return us > 0 ? static_cast<ULONGLONG>(us / 1000) : 0;
}

}  // namespace Util::Time
