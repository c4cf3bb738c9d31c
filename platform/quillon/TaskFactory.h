// Tasks bound to an owner's member functions that are dropped once the owner is gone.
#pragma once

#include <atomic>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "com/ComTypes.h"
#include "com/Export.h"
#include "quillon/MessageLoop.h"

namespace Quillon {

// Posts `task` to the current loop, delayed when `delayMs` is not 0; without a loop the
// task runs at once on the calling thread.
FOLIO_EXPORT void PostTaskToLoop(Task task, DWORD delayMs = 0);

// Hands out tasks that call a member function of the owner while the factory is neither
// revoked nor destroyed; a task that finds it revoked does nothing. Make the factory the
// owner's last member, so that it is destroyed (and revokes) before any other member.
//
// Threads: NewRunnableMethod may be called on any thread (the factory's lock guards the
// hand-out). RevokeAll and the destructor belong on the UI thread: a task checks the
// factory when it runs there, so no task can start or be half-way through while the
// owner goes away. A task run at once on another thread (when there is no loop) has no
// such guarantee.
template <class T>
class ScopedRunnableMethodFactory {
public:
    explicit ScopedRunnableMethodFactory(T* owner) : owner_(owner), alive_(NewFlag()) {}
    ~ScopedRunnableMethodFactory() {
        AutoLock lock(lock_);
        alive_->store(false, std::memory_order_release);
    }
    ScopedRunnableMethodFactory(const ScopedRunnableMethodFactory&) = delete;
    ScopedRunnableMethodFactory& operator=(const ScopedRunnableMethodFactory&) = delete;

    // A task calling (owner->*method)(args...) with copies of the arguments; the result,
    // if any, is dropped.
    template <class R, class... Params, class... Args>
    Task NewRunnableMethod(R (T::*method)(Params...), Args&&... args) {
        std::shared_ptr<std::atomic<bool>> alive;
        {
            AutoLock lock(lock_);
            alive = alive_;
        }
        return [alive = std::move(alive), owner = owner_, method,
                bound = std::make_tuple(std::decay_t<Args>(std::forward<Args>(args))...)]() mutable {
            if (!alive->load(std::memory_order_acquire)) return;
            std::apply([&](auto&... a) { (owner->*method)(a...); }, bound);
        };
    }

    // Every task handed out so far becomes a no-op; later tasks work again.
    void RevokeAll() {
        AutoLock lock(lock_);
        alive_->store(false, std::memory_order_release);
        alive_ = NewFlag();
    }

    // True when no task handed out since the last revocation is still alive.
    bool empty() const {
        AutoLock lock(lock_);
        return alive_.use_count() == 1;
    }

private:
    static std::shared_ptr<std::atomic<bool>> NewFlag() { return std::make_shared<std::atomic<bool>>(true); }

    T* const owner_;
    mutable Lock lock_;
    std::shared_ptr<std::atomic<bool>> alive_;
};

}  // namespace Quillon
