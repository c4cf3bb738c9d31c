// The host's spin lock for state shared with other threads, and its scoped holder.
#pragma once

#include <atomic>
#include <thread>

namespace Util {

class CJMSpinLock {
public:
    CJMSpinLock() = default;
    CJMSpinLock(const CJMSpinLock&) = delete;
    CJMSpinLock& operator=(const CJMSpinLock&) = delete;

    void Lock() {
        while (m_flag.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    void Unlock() { m_flag.clear(std::memory_order_release); }

private:
    std::atomic_flag m_flag = ATOMIC_FLAG_INIT;
};

// Holds the lock for its scope.
class CJMAutoSpinLock {
public:
    explicit CJMAutoSpinLock(CJMSpinLock& lock) : m_lock(lock) { m_lock.Lock(); }
    ~CJMAutoSpinLock() { m_lock.Unlock(); }
    CJMAutoSpinLock(const CJMAutoSpinLock&) = delete;
    CJMAutoSpinLock& operator=(const CJMAutoSpinLock&) = delete;

private:
    CJMSpinLock& m_lock;
};

}  // namespace Util
