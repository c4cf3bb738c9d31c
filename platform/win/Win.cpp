/*
 * Implements the basic system calls of the platform: clocks, locks, interlocked operations, thread
 * and process ids, and locales. The tick, performance counter and system time functions all read
 * CurrentClock, which is the real clock unless InstallClock has put another in its place. Locks
 * wrap a heap-allocated std::recursive_mutex, and ids come from the operating system.
 */
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>

#include "win/Clock.h"
#include "win/WinTypes.h"

namespace win {

std::uint64_t RealClock::MonotonicMs() const { return MonotonicUs() / 1000; }

std::uint64_t RealClock::MonotonicUs() const {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

std::int64_t RealClock::WallUs() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

ManualClock::ManualClock(std::int64_t wallStartUs) : wallStartUs_(wallStartUs) {}
std::uint64_t ManualClock::MonotonicMs() const { return MonotonicUs() / 1000; }
// Starts one second above zero. With elapsedUs_ at 2500 this gives 1002500, and MonotonicMs cuts
// it to 1002.
std::uint64_t ManualClock::MonotonicUs() const { return 1000000 + elapsedUs_; }
std::int64_t ManualClock::WallUs() const { return wallStartUs_ + static_cast<std::int64_t>(elapsedUs_); }
void ManualClock::AdvanceUs(std::uint64_t us) { elapsedUs_ += us; }

namespace {
RealClock g_realClock;
// Null stands for the real clock, so installing null brings it back.
std::atomic<Clock*> g_clock{nullptr};
}  // namespace

Clock& CurrentClock() {
    Clock* c = g_clock.load(std::memory_order_acquire);
    return c != nullptr ? *c : g_realClock;
}

// Stores the bare pointer without taking ownership: the clock must outlive its use. Release pairs
// with the acquire in CurrentClock, so a reader sees the clock as it was set up before this call.
void InstallClock(Clock* clock) { g_clock.store(clock, std::memory_order_release); }

}  // namespace win

BOOL InitializeCriticalSectionAndSpinCount(CRITICAL_SECTION* cs, DWORD /*spin*/) {
    if (cs == nullptr) return FALSE;
    // The nothrow form turns a failed allocation into FALSE instead of an exception.
    cs->impl = new (std::nothrow) std::recursive_mutex;
    return cs->impl != nullptr ? TRUE : FALSE;
}
void InitializeCriticalSection(CRITICAL_SECTION* cs) { InitializeCriticalSectionAndSpinCount(cs, 0); }
// Uses `impl` unchecked, so the section must have been initialised and not yet deleted.
void EnterCriticalSection(CRITICAL_SECTION* cs) { cs->impl->lock(); }
void LeaveCriticalSection(CRITICAL_SECTION* cs) { cs->impl->unlock(); }
void DeleteCriticalSection(CRITICAL_SECTION* cs) {
    delete cs->impl;
    cs->impl = nullptr;
}

LONG InterlockedIncrement(LONG volatile* p) { return __atomic_add_fetch(p, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedDecrement(LONG volatile* p) { return __atomic_sub_fetch(p, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedExchange(LONG volatile* p, LONG v) { return __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST); }
LONG InterlockedCompareExchange(LONG volatile* p, LONG exchange, LONG comparand) {
    // On a mismatch the builtin writes the current value into `comparand`; on a match the two were
    // equal already. So it holds the old value either way: with *p at 5 and a comparand of 3, *p
    // stays 5 and 5 is returned.
    __atomic_compare_exchange_n(p, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}

namespace {

// The calling thread's id, asked of the system once per thread (0: not yet); a forked child's
// one thread asks again.
thread_local DWORD t_threadId = 0;

DWORD AskThreadId() {
    // The static registers the fork handler once per process, on the first request for an id.
    static const bool forkHandled = ::pthread_atfork(nullptr, nullptr, [] { t_threadId = 0; }) == 0;
    (void)forkHandled;
    return static_cast<DWORD>(::syscall(SYS_gettid));
}

}  // namespace

DWORD GetCurrentThreadId() {
    if (t_threadId == 0) t_threadId = AskThreadId();
    return t_threadId;
}
DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

// Keeps the low 32 bits, so it wraps to 0 after about 49.7 days; unsigned differences stay right
// across one wrap.
DWORD GetTickCount() { return static_cast<DWORD>(win::CurrentClock().MonotonicMs()); }
ULONGLONG GetTickCount64() { return win::CurrentClock().MonotonicMs(); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (count == nullptr) return FALSE;
    count->QuadPart = static_cast<LONGLONG>(win::CurrentClock().MonotonicUs());
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* freq) {
    if (freq == nullptr) return FALSE;
    // Ticks per second of QueryPerformanceCounter, which counts microseconds; the two must change
    // together.
    freq->QuadPart = 1000000;
    return TRUE;
}

void GetSystemTimeAsFileTime(FILETIME* ft) {
    if (ft == nullptr) return;
    // 100 ns units since 1601-01-01.
    const ULONGLONG t = static_cast<ULONGLONG>(win::CurrentClock().WallUs()) * 10 + 116444736000000000ull;
    // The 64-bit count is split into halves: a wall time of 0 gives low 0xD53E8000 and high
    // 0x019DB1DE.
    ft->dwLowDateTime = static_cast<DWORD>(t);
    ft->dwHighDateTime = static_cast<DWORD>(t >> 32);
}

namespace {
constexpr LCID kSystemLocale = 0x0409;
// One per thread: SetThreadLocale changes the calling thread only, and a new thread starts with
// the system locale.
thread_local LCID t_locale = kSystemLocale;
}  // namespace

LCID GetThreadLocale() { return t_locale; }
BOOL SetThreadLocale(LCID locale) {
    t_locale = locale;
    return TRUE;
}
LCID GetSystemDefaultLCID() { return kSystemLocale; }
