/*
 * Runs tasks and timers on the loop's thread from one queue. Posting, starting and cancelling take
 * the loop's mutex and may come from other threads; the driving methods pull items through RunOne,
 * which picks an item under the lock and calls it after letting go. A timer lives in two places,
 * its record in `timers` and its next firing in `queue`, and both change together under that lock.
 * A process-wide list of loops feeds Current and the delivery of posted window messages.
 */
#include "quillon/MessageLoop.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <compare>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "win/WinTypes.h"
#include "win/Clock.h"
#include "win/MessagePost.h"

namespace Quillon {

namespace {

// Queue order: due time first, then posting order.
struct Key {
    std::uint64_t dueUs;
    std::uint64_t seq;
    // Compares members in declaration order, so dueUs must stay first: {4000, 9} runs before
    // {5000, 3}, and that before {5000, 4}.
    auto operator<=>(const Key&) const = default;
};

// A queued item: a task, or the next firing of a timer (timer != 0).
struct Entry {
    // Empty for a timer's entry, whose callable stays in TimerRec.
    Task task;
    TimerId timer = 0;
};

struct TimerRec {
    std::shared_ptr<Task> callback;  // shared so that a running callback outlives its own cancel
    // At least 1000, as StartTimer sets it, so RunOne can divide by it.
    std::uint64_t periodUs = 0;
    bool repeat = false;
    Key key{};  // its entry in the queue
};

// Live loops, oldest first; the newest is the current one.
std::mutex g_loopsMu;
std::vector<MessageLoop*> g_loops;
// Follows g_loops.back() so that Current needs no mutex; written only under g_loopsMu.
std::atomic<MessageLoop*> g_current{nullptr};

// Timer ids are unique in the process, so that an id kept past its loop never names a
// timer of a later loop.
std::atomic<TimerId> g_nextTimerId{1};

constexpr std::uint64_t kNoDeadline = std::numeric_limits<std::uint64_t>::max();

std::uint64_t Now() { return win::CurrentClock().MonotonicUs(); }

}  // namespace

struct MessageLoop::Impl {
    win::ManualClock* manual = nullptr;
    win::Clock* previousClock = nullptr;
    std::thread::id thread = std::this_thread::get_id();
    const DWORD dwThreadId = GetCurrentThreadId();

    // Guards queue, timers, nextSeq and quit; never held while a callable runs.
    mutable std::mutex mu;
    std::condition_variable wake;
    std::map<Key, Entry> queue;
    std::unordered_map<TimerId, TimerRec> timers;
    std::uint64_t nextSeq = 0;
    bool quit = false;

    // Needs mu held. Each call uses up a sequence number, so no two keys are equal and emplace
    // never finds its key taken.
    Key KeyLocked(std::uint64_t dueUs) { return Key{dueUs, nextSeq++}; }

    void Post(Task task, std::uint64_t delayUs) {
        if (!task) return;
        {
            std::lock_guard<std::mutex> lock(mu);
            queue.emplace(KeyLocked(Now() + delayUs), Entry{std::move(task), 0});
        }
        // Run may be sleeping towards a later due time and must work out its wait again.
        wake.notify_all();
    }

    // Runs the earliest item when it is due at or before `limitUs`; false when none is.
    // With `moveClock` a manual clock is first moved to the item's due time.
    bool RunOne(std::uint64_t limitUs, bool moveClock) {
        // Declared outside the locked block, so both callables run and are destroyed with mu free
        // and may themselves post, start or cancel.
        Task task;
        std::shared_ptr<Task> timerCallback;
        {
            std::lock_guard<std::mutex> lock(mu);
            if (queue.empty()) return false;
            auto it = queue.begin();
            const Key key = it->first;
            if (key.dueUs > limitUs) return false;
            // Moved before the callable runs, so that it sees its own due time as now; an overdue
            // item leaves the clock alone.
            if (moveClock && manual != nullptr) {
                const std::uint64_t now = manual->MonotonicUs();
                if (key.dueUs > now) manual->AdvanceUs(key.dueUs - now);
            }
            Entry entry = std::move(it->second);
            queue.erase(it);
            if (entry.timer == 0) {
                task = std::move(entry.task);
            } else {
                auto t = timers.find(entry.timer);
                assert(t != timers.end());
                if (t == timers.end()) return true;
                TimerRec& rec = t->second;
                if (rec.repeat) {
                    // From the previous due time, so that firings do not drift; periods
                    // already past are skipped rather than run in a burst.
                    std::uint64_t next = key.dueUs + rec.periodUs;
                    const std::uint64_t now = Now();
                    // With a 10 ms period, a firing due at 20 ms but run at 47 ms has next = 30;
                    // (17 / 10 + 1) * 10 adds 20, giving 50 ms. A next equal to now also moves on
                    // by one period.
                    if (next <= now) next += ((now - next) / rec.periodUs + 1) * rec.periodUs;
                    // The record must hold the new key, because CancelTimer erases the queue entry
                    // by it.
                    rec.key = KeyLocked(next);
                    queue.emplace(rec.key, Entry{Task{}, entry.timer});
                    timerCallback = rec.callback;
                } else {
                    // A one-shot timer's record goes before its callback runs, so inside the
                    // callback the timer is already inactive.
                    timerCallback = std::move(rec.callback);
                    timers.erase(t);
                }
            }
        }
        if (timerCallback) {
            (*timerCallback)();
        } else if (task) {
            task();
        }
        return true;
    }

    // Reads and clears the flag, so one Quit ends one Run.
    bool TakeQuit() {
        std::lock_guard<std::mutex> lock(mu);
        return std::exchange(quit, false);
    }

    // Drops everything queued; the callables are destroyed outside the lock, and whatever
    // their destruction posts is dropped as well.
    void DropAll() {
        // The swapped-out containers die at the end of each pass, and another pass collects what
        // that posted, until one finds both empty.
        for (;;) {
            std::map<Key, Entry> droppedQueue;
            std::unordered_map<TimerId, TimerRec> droppedTimers;
            {
                std::lock_guard<std::mutex> lock(mu);
                droppedQueue.swap(queue);
                droppedTimers.swap(timers);
            }
            if (droppedQueue.empty() && droppedTimers.empty()) return;
        }
    }
};

namespace {

void Register(MessageLoop* loop) {
    std::lock_guard<std::mutex> lock(g_loopsMu);
    assert(g_loops.empty() && "one MessageLoop per process");
    g_loops.push_back(loop);
    // Release here pairs with acquire in Current, so a thread that gets the pointer also sees the
    // finished Impl.
    g_current.store(loop, std::memory_order_release);
    // Posted window messages become tasks of whichever loop runs when they are posted.
    win::SetMessagePoster([](std::function<void()> deliver) {
        MessageLoop* current = MessageLoop::Current();
        if (current == nullptr) return false;
        current->PostTask(std::move(deliver));
        return true;
    });
}

void Unregister(MessageLoop* loop) {
    std::lock_guard<std::mutex> lock(g_loopsMu);
    // Removed by value, since loops need not end in reverse order; the newest one left becomes
    // current.
    g_loops.erase(std::remove(g_loops.begin(), g_loops.end(), loop), g_loops.end());
    g_current.store(g_loops.empty() ? nullptr : g_loops.back(), std::memory_order_release);
    if (g_loops.empty()) win::SetMessagePoster(nullptr);
}

}  // namespace

MessageLoop::MessageLoop() : impl_(std::make_unique<Impl>()) { Register(this); }

MessageLoop::MessageLoop(win::ManualClock* clock) : impl_(std::make_unique<Impl>()) {
    impl_->manual = clock;
    if (clock != nullptr) {
        // Taken before the install, which replaces the current clock.
        impl_->previousClock = &win::CurrentClock();
        win::InstallClock(clock);
    }
    Register(this);
}

MessageLoop::~MessageLoop() {
    // Done while the loop is still current, so a callable whose destructor posts lands in this
    // queue and is dropped; with no loop, PostTaskToLoop would run it at once.
    impl_->DropAll();
    Unregister(this);
    if (impl_->manual != nullptr) {
        // Back to what was there before; the real clock is restored by uninstalling.
        win::Clock* previous = impl_->previousClock;
        win::InstallClock(dynamic_cast<win::RealClock*>(previous) != nullptr ? nullptr : previous);
    }
}

MessageLoop* MessageLoop::Current() { return g_current.load(std::memory_order_acquire); }

void MessageLoop::PostTask(Task task) { impl_->Post(std::move(task), 0); }

void MessageLoop::PostDelayedTask(Task task, DWORD delayMs) {
    // Widened before multiplying: in 32 bits the product would wrap beyond 4,294,967 ms, about 71
    // minutes.
    impl_->Post(std::move(task), static_cast<std::uint64_t>(delayMs) * 1000);
}

TimerId MessageLoop::StartTimer(DWORD delayMs, bool repeat, Task callback) {
    if (!callback) return 0;
    const TimerId id = g_nextTimerId.fetch_add(1, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(impl_->mu);
        TimerRec rec;
        rec.callback = std::make_shared<Task>(std::move(callback));
        // Only the period is raised to 1 ms; with delay 0 the first firing is due at once.
        rec.periodUs = std::max<std::uint64_t>(delayMs, 1) * 1000;
        rec.repeat = repeat;
        rec.key = impl_->KeyLocked(Now() + static_cast<std::uint64_t>(delayMs) * 1000);
        impl_->queue.emplace(rec.key, Entry{Task{}, id});
        impl_->timers.emplace(id, std::move(rec));
    }
    impl_->wake.notify_all();
    return id;
}

bool MessageLoop::CancelTimer(TimerId id) {
    std::shared_ptr<Task> callback;  // released after the lock
    {
        std::lock_guard<std::mutex> lock(impl_->mu);
        auto it = impl_->timers.find(id);
        if (it == impl_->timers.end()) return false;
        impl_->queue.erase(it->second.key);
        // Moved out because destroying the callable can run code that calls back into this loop,
        // which would deadlock under mu.
        callback = std::move(it->second.callback);
        impl_->timers.erase(it);
    }
    return true;
}

bool MessageLoop::IsTimerActive(TimerId id) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->timers.count(id) != 0;
}

void MessageLoop::RunUntilIdle() {
    assert(IsLoopThread());
    // Now() is read for each item, so work that falls due meanwhile also runs; a task that keeps
    // reposting itself without delay keeps this from returning.
    while (impl_->RunOne(Now(), false)) {
    }
}

void MessageLoop::AdvanceMs(std::uint64_t ms) {
    assert(IsLoopThread());
    assert(impl_->manual != nullptr && "AdvanceMs needs a manual clock");
    win::ManualClock* clock = impl_->manual;
    if (clock == nullptr) {
        RunUntilIdle();
        return;
    }
    const std::uint64_t end = clock->MonotonicUs() + ms * 1000;
    // Advancing 100 ms over a repeating 30 ms timer runs it at 30, 60 and 90; the remaining 10 ms
    // are added below.
    while (impl_->RunOne(end, true)) {
    }
    const std::uint64_t now = clock->MonotonicUs();
    if (end > now) clock->AdvanceUs(end - now);
    RunUntilIdle();
}

bool MessageLoop::RunNextInTime() {
    assert(IsLoopThread());
    if (impl_->RunOne(Now(), false)) return true;
    if (impl_->manual == nullptr) return false;
    // Without a limit the earliest item qualifies however far ahead it is; one call runs one item.
    return impl_->RunOne(kNoDeadline, true);
}

bool MessageLoop::Run(std::uint64_t timeoutMs) {
    assert(IsLoopThread());
    if (impl_->manual != nullptr) {
        RunUntilIdle();
        return impl_->TakeQuit();
    }
    const std::uint64_t deadline = timeoutMs != 0 ? Now() + timeoutMs * 1000 : kNoDeadline;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(impl_->mu);
            for (;;) {
                // Checked before due work, so what is still queued when Quit is seen stays queued.
                if (std::exchange(impl_->quit, false)) return true;
                const std::uint64_t now = Now();
                const bool haveItem = !impl_->queue.empty();
                const std::uint64_t due = haveItem ? impl_->queue.begin()->first.dueUs : kNoDeadline;
                // Due work comes before the time-out check, so an item due right at the deadline
                // still runs.
                if (due <= now) break;
                if (now >= deadline) return false;
                const std::uint64_t wakeAt = std::min(due, deadline);
                if (wakeAt == kNoDeadline) {
                    impl_->wake.wait(lock);
                } else {
                    // Any wake, even a spurious one, goes round again and recomputes the wait.
                    impl_->wake.wait_for(lock, std::chrono::microseconds(wakeAt - now));
                }
            }
        }
        // RunOne takes mu itself, so the lock is released first; if the item was cancelled in
        // between, it just returns false.
        impl_->RunOne(Now(), false);
    }
}

void MessageLoop::Quit() {
    {
        std::lock_guard<std::mutex> lock(impl_->mu);
        impl_->quit = true;
    }
    impl_->wake.notify_all();
}

bool MessageLoop::IsLoopThread() const { return std::this_thread::get_id() == impl_->thread; }

DWORD MessageLoop::LoopThreadId() const { return impl_->dwThreadId; }

std::size_t MessageLoop::PendingCount() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->queue.size();
}

struct Lock::Impl {
    std::mutex mu;
};

Lock::Lock() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs for deleting it.
Lock::~Lock() = default;
void Lock::Acquire() { impl_->mu.lock(); }
void Lock::Release() { impl_->mu.unlock(); }
bool Lock::Try() { return impl_->mu.try_lock(); }

}  // namespace Quillon
