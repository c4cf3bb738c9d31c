// The UI message loop: posted tasks, delayed tasks and timers, all from the process clock.
//
// One loop per process stands for the host's UI thread. Tasks may be posted from any
// thread; they run on the thread that drives the loop. With a manual clock the loop
// only moves when told (AdvanceMs), which makes every timer and task deterministic.
//
// Building a second loop while one lives is a programming error: debug builds abort;
// release builds make the newer one current until it is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "com/ComTypes.h"
#include "com/Export.h"

namespace win {
class Clock;
class ManualClock;
}  // namespace win

namespace Quillon {

using Task = std::function<void()>;
using TimerId = std::uint64_t;

class FOLIO_EXPORT MessageLoop {
public:
    // A loop on the real clock, driven by Run.
    MessageLoop();
    // A loop on a manual clock (not owned), driven by RunUntilIdle and AdvanceMs; the clock
    // is installed as the process clock for the loop's life.
    explicit MessageLoop(win::ManualClock* clock);
    // Drops every queued task and timer without running it; their callables are destroyed
    // here, on the calling thread (the loop's).
    ~MessageLoop();
    MessageLoop(const MessageLoop&) = delete;
    MessageLoop& operator=(const MessageLoop&) = delete;

    // The process's loop, or null when none exists.
    static MessageLoop* Current();

    // Thread-safe. Tasks run in the order they fall due; equal times run in posting order.
    // An empty task is ignored.
    void PostTask(Task task);
    void PostDelayedTask(Task task, DWORD delayMs);

    // Timers (the host timer builds on these). A repeating timer falls due every period
    // from its start; a callback may cancel its own or any other timer. A repeating
    // period below 1 ms counts as 1 ms; periods missed while the loop was busy are skipped.
    // Ids are never reused in the process; 0 (for an empty callback) is never a timer.
    // Thread-safe.
    TimerId StartTimer(DWORD delayMs, bool repeat, Task callback);
    // False when the timer is not active (fired once, cancelled, or never started).
    bool CancelTimer(TimerId id);
    bool IsTimerActive(TimerId id) const;

    // Driving the loop (RunUntilIdle, AdvanceMs, Run) belongs to the thread that built it.
    // Runs every task that is due now, including tasks those tasks post for now.
    void RunUntilIdle();
    // Manual clock: moves the clock by ms, running what falls due in time order, each at its
    // own time; then runs what is due at the end.
    void AdvanceMs(std::uint64_t ms);
    // Manual clock: runs what is due now; when nothing is, moves the clock straight to the
    // earliest waiting task or timer and runs it. False when nothing waits (or on a real clock,
    // where it only runs what is due).
    bool RunNextInTime();
    // Real clock: runs tasks and timers as they fall due until Quit, or for at most
    // `timeoutMs` when non-zero. Returns false when it stopped on the time-out. A Quit that
    // came before Run makes it return at once. On a manual clock, where time does not move
    // by itself, Run only runs what is due now.
    bool Run(std::uint64_t timeoutMs = 0);
    void Quit();  // thread-safe

    // True on the thread that created the loop.
    bool IsLoopThread() const;
    // That thread's id, as GetCurrentThreadId gives it there.
    DWORD LoopThreadId() const;
    // Number of tasks and active timers waiting.
    std::size_t PendingCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A non-recursive lock usable from any thread.
class FOLIO_EXPORT Lock {
public:
    Lock();
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    void Acquire();
    void Release();
    bool Try();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class AutoLock {
public:
    explicit AutoLock(Lock& lock) : lock_(lock) { lock_.Acquire(); }
    ~AutoLock() { lock_.Release(); }
    AutoLock(const AutoLock&) = delete;
    AutoLock& operator=(const AutoLock&) = delete;

private:
    Lock& lock_;
};

}  // namespace Quillon

// Debug-only check that a UI-only method runs on the loop's thread.
#ifndef NDEBUG
#include <cassert>
#define FOLIO_DCHECK_UI_THREAD() \
    assert(::Quillon::MessageLoop::Current() == nullptr || ::Quillon::MessageLoop::Current()->IsLoopThread())
#else
#define FOLIO_DCHECK_UI_THREAD() ((void)0)
#endif
