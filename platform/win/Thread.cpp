/*
 * Runs emulated Windows threads on detached std::threads, with the state of each in a shared
 * ThreadObject that handles lead to. A new thread enters itself in the table by id, tells its
 * creator that id, sits out its suspend count, runs the start routine, then marks itself ended and
 * leaves the table. Suspension is cooperative: a thread blocks itself on its object's condition
 * variable until ResumeThread brings the count to 0. The running and suspended totals live under
 * the table's own mutex, where the win::sim functions read them or wait for them to change.
 */
#include "win/Thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "win/KernelObjects.h"
#include "win/ThreadSim.h"

namespace {

// `mu` guards the fields below it. The one condition variable serves both the suspended thread and
// those waiting for its end, so wake-ups use notify_all and each waiter tests its own predicate.
struct ThreadObject : win::detail::KernelObject {
    std::mutex mu;
    std::condition_variable cv;
    DWORD suspendCount = 0;
    bool ended = false;
    DWORD threadId = 0;
};

struct Threads {
    std::mutex mu;
    std::condition_variable cv;
    // Weak, so the table alone does not keep a thread's object alive.
    std::map<DWORD, std::weak_ptr<ThreadObject>> byId;
    int running = 0;
    int suspended = 0;
};

Threads& TheThreads() {
    // Allocated and never deleted: detached threads may still lock the table while the process's
    // static objects are being destroyed.
    static auto* threads = new Threads;
    return *threads;
}

std::atomic<bool> g_creationFails{false};
// Set only in threads that CreateThread made. In other threads it is null, so SuspendThread
// refuses them whatever handle they pass.
thread_local std::shared_ptr<ThreadObject> t_self;

void CountSuspended(int delta) {
    Threads& t = TheThreads();
    {
        std::lock_guard<std::mutex> lock(t.mu);
        t.suspended += delta;
    }
    t.cv.notify_all();
}

// Blocks the calling thread while its suspend count is above 0.
void WaitWhileSuspended(ThreadObject& self) {
    std::unique_lock<std::mutex> lock(self.mu);
    self.cv.wait(lock, [&] { return self.suspendCount == 0; });
}

}  // namespace

HANDLE CreateThread(void*, SIZE_T, LPTHREAD_START_ROUTINE pfnStart, LPVOID lpParameter, DWORD dwCreationFlags,
                    DWORD* pdwThreadId) {
    if (pfnStart == nullptr || g_creationFails.load()) return nullptr;
    auto object = std::make_shared<ThreadObject>();
    const bool startSuspended = (dwCreationFlags & CREATE_SUSPENDED) != 0;
    if (startSuspended) {
        // Set before the thread exists, so it cannot run past WaitWhileSuspended, and no lock is
        // needed as nobody else has the object yet.
        object->suspendCount = 1;
        CountSuspended(1);
    }
    std::mutex idMu;
    std::condition_variable idCv;
    DWORD threadId = 0;
    {
        std::lock_guard<std::mutex> lock(TheThreads().mu);
        // Counted by the creator before the launch, so the new thread's own decrement cannot come
        // first.
        ++TheThreads().running;
    }
    std::thread([object, pfnStart, lpParameter, &idMu, &idCv, &threadId] {
        t_self = object;
        const DWORD self = GetCurrentThreadId();
        {
            std::lock_guard<std::mutex> lock(TheThreads().mu);
            // Registered before the id is told, so whoever gets the id from CreateThread can open
            // the thread for as long as it runs.
            TheThreads().byId[self] = object;
        }
        {
            std::lock_guard<std::mutex> lock(object->mu);
            object->threadId = self;
        }
        {
            // Told under the lock: the creator's wait ends, and its stack with these, only after.
            std::lock_guard<std::mutex> lock(idMu);
            threadId = self;
            idCv.notify_all();
        }
        WaitWhileSuspended(*object);
        pfnStart(lpParameter);
        {
            std::lock_guard<std::mutex> lock(object->mu);
            // Comes before the table is updated: a WaitForSingleObject caller may wake while
            // RunningThreadCount still includes this thread.
            object->ended = true;
        }
        object->cv.notify_all();
        t_self.reset();
        Threads& t = TheThreads();
        {
            std::lock_guard<std::mutex> lock(t.mu);
            t.byId.erase(self);
            --t.running;
        }
        t.cv.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(idMu);
    // 0 means "not told yet". The wait covers only the start-up, so a thread created suspended
    // does not block its creator.
    idCv.wait(lock, [&] { return threadId != 0; });
    if (pdwThreadId != nullptr) *pdwThreadId = threadId;
    return win::detail::AddKernelHandle(object);
}

HANDLE OpenThread(DWORD, BOOL, DWORD dwThreadId) {
    std::shared_ptr<ThreadObject> object;
    {
        Threads& t = TheThreads();
        std::lock_guard<std::mutex> lock(t.mu);
        auto it = t.byId.find(dwThreadId);
        if (it != t.byId.end()) object = it->second.lock();
    }
    if (object == nullptr) return nullptr;
    return win::detail::AddKernelHandle(object);
}

DWORD SuspendThread(HANDLE hThread) {
    auto object = win::detail::KernelObjectAs<ThreadObject>(hThread);
    if (object == nullptr || object != t_self) return 0xFFFFFFFF;
    DWORD previous = 0;
    {
        std::lock_guard<std::mutex> lock(object->mu);
        previous = object->suspendCount++;
    }
    // Only the step from 0 to 1 adds to the total, so a thread counts once however high its own
    // count is.
    if (previous == 0) CountSuspended(1);
    WaitWhileSuspended(*object);
    return previous;
}

DWORD ResumeThread(HANDLE hThread) {
    auto object = win::detail::KernelObjectAs<ThreadObject>(hThread);
    if (object == nullptr) return 0xFFFFFFFF;
    DWORD previous = 0;
    {
        std::lock_guard<std::mutex> lock(object->mu);
        previous = object->suspendCount;
        if (previous > 0) --object->suspendCount;
    }
    // Only the step from 1 to 0 wakes the thread. One created suspended has count 1: the first
    // call returns 1 and releases it, a second returns 0 and changes nothing.
    if (previous == 1) {
        CountSuspended(-1);
        object->cv.notify_all();
    }
    return previous;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    auto object = win::detail::KernelObjectAs<ThreadObject>(hHandle);
    if (object == nullptr) return WAIT_FAILED;
    std::unique_lock<std::mutex> lock(object->mu);
    // A resume notifies the same condition variable, so the flag decides. It also makes a wait on
    // an ended thread return at once, and a time of 0 a mere poll.
    auto ended = [&] { return object->ended; };
    if (dwMilliseconds == INFINITE) {
        object->cv.wait(lock, ended);
        return WAIT_OBJECT_0;
    }
    return object->cv.wait_for(lock, std::chrono::milliseconds(dwMilliseconds), ended) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

void Sleep(DWORD dwMilliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds)); }

namespace win::sim {

void SetThreadCreationFails(bool fail) { g_creationFails = fail; }

int RunningThreadCount() {
    std::lock_guard<std::mutex> lock(TheThreads().mu);
    return TheThreads().running;
}

int SuspendedThreadCount() {
    std::lock_guard<std::mutex> lock(TheThreads().mu);
    return TheThreads().suspended;
}

bool WaitForSuspendedThreads(int count, DWORD ms) {
    Threads& t = TheThreads();
    std::unique_lock<std::mutex> lock(t.mu);
    // Tests equality, not "at least": with two threads suspended and a count of 1, it waits until
    // one is resumed or the time is over.
    return t.cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return t.suspended == count; });
}

bool WaitForThreadsToEnd(DWORD ms) {
    Threads& t = TheThreads();
    std::unique_lock<std::mutex> lock(t.mu);
    return t.cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return t.running == 0; });
}

}  // namespace win::sim
