/*
 * Hands a task to the current loop or calls it directly; empty ones are dropped first, since
 * calling them would throw.
 */
#include "quillon/TaskFactory.h"

namespace Quillon {

void PostTaskToLoop(Task task, DWORD delayMs) {
    if (!task) return;
    MessageLoop* loop = MessageLoop::Current();
    if (loop == nullptr) {
        task();
    } else if (delayMs > 0) {
        loop->PostDelayedTask(std::move(task), delayMs);
    } else {
        loop->PostTask(std::move(task));
    }
}

}  // namespace Quillon
