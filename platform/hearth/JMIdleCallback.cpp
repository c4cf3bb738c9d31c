#include "hearth/JMIdleCallback.h"

#include <cstdint>
#include <map>

#include "com/ComPtr.h"
#include "quillon/MessageLoop.h"

namespace {

// The pending call of each callback, by the ticket of its posted task. UI thread only.
std::map<IJMIdleCallback*, std::uint64_t>& Pending() {
    static auto* pending = new std::map<IJMIdleCallback*, std::uint64_t>;
    return *pending;
}
std::uint64_t g_nextTicket = 0;

}  // namespace

namespace JMTimer {

BOOL SetIdleCallback(IJMIdleCallback* cb) {
    Quillon::MessageLoop* loop = Quillon::MessageLoop::Current();
    if (cb == nullptr || loop == nullptr) return FALSE;
    const std::uint64_t ticket = ++g_nextTicket;
    Pending()[cb] = ticket;
    CJMComPtr<IJMIdleCallback> ref(cb);
    loop->PostTask([ref, ticket] {
        auto it = Pending().find(ref.p());
        if (it == Pending().end() || it->second != ticket) return;
        Pending().erase(it);
        ref->OnIdle();
    });
    return TRUE;
}

BOOL EraseIdleCallback(IJMIdleCallback* cb) { return Pending().erase(cb) != 0 ? TRUE : FALSE; }

}  // namespace JMTimer
