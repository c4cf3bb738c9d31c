// The process clock behind every time source (ticks, wall time, the performance counter).
//
// The real clock follows the machine; a manual clock only moves when told, so that
// timers, tasks and time stamps advance together and deterministically in tests.
#pragma once

#include <atomic>
#include <cstdint>

namespace win {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, monotonic.
    virtual std::uint64_t MonotonicMs() const = 0;
    // Microseconds since an arbitrary start, monotonic (the performance counter).
    virtual std::uint64_t MonotonicUs() const = 0;
    // Microseconds since 1970-01-01 UTC.
    virtual std::int64_t WallUs() const = 0;
};

class RealClock final : public Clock {
public:
    std::uint64_t MonotonicMs() const override;
    std::uint64_t MonotonicUs() const override;
    std::int64_t WallUs() const override;
};

// Starts at the given wall time and at a monotonic value of 1 s; moves only by Advance.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t wallStartUs = 1767225600000000);  // 2026-01-01 00:00:00 UTC
    std::uint64_t MonotonicMs() const override;
    std::uint64_t MonotonicUs() const override;
    std::int64_t WallUs() const override;
    void AdvanceUs(std::uint64_t us);
    void AdvanceMs(std::uint64_t ms) { AdvanceUs(ms * 1000); }

private:
    std::int64_t wallStartUs_;
    std::atomic<std::uint64_t> elapsedUs_{0};  // advanced on the UI thread, read anywhere
};

// The clock every time function reads; the real clock unless one is installed.
Clock& CurrentClock();
// Installs `clock` (not owned) or, with null, goes back to the real clock.
void InstallClock(Clock* clock);

}  // namespace win
