#include "hearth/JMTimer.h"

#include <compare>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "hearth/JMTimerSim.h"
#include "quillon/MessageLoop.h"

namespace {

struct TimerKey {
    IJMTimerCallback* cb;  // compared only, never called through: the loop's task holds the reference
    DWORD id;
    auto operator<=>(const TimerKey&) const = default;
};

struct ActiveTimer {
    Quillon::MessageLoop* loop;  // the loop it was started on
    Quillon::TimerId timer;
    std::uint64_t serial;  // tells a replaced timer's firing from the current one's
};

// UI thread only.
std::map<TimerKey, ActiveTimer>& Timers() {
    static std::map<TimerKey, ActiveTimer> timers;
    return timers;
}
std::uint64_t g_lastSerial = 0;

// The loop's timer ids are never reused, so an entry left by a loop that is gone is
// never taken for a live one, even when a new loop sits at the same address.
bool IsLive(const ActiveTimer& t) {
    Quillon::MessageLoop* loop = Quillon::MessageLoop::Current();
    return loop != nullptr && loop == t.loop && loop->IsTimerActive(t.timer);
}

void PruneEnded() {
    std::erase_if(Timers(), [](const auto& entry) { return !IsLive(entry.second); });
}

// Cancels outside any walk of the map: dropping the reference may destroy the callback,
// whose teardown may erase its other timers.
bool Cancel(const ActiveTimer& t) {
    return t.loop == Quillon::MessageLoop::Current() && t.loop != nullptr && t.loop->CancelTimer(t.timer);
}

BOOL Start(DWORD ms, IJMTimerCallback* cb, DWORD id, bool repeat) {
    FOLIO_DCHECK_UI_THREAD();
    Quillon::MessageLoop* loop = Quillon::MessageLoop::Current();
    if (cb == nullptr || loop == nullptr) return FALSE;
    PruneEnded();

    const TimerKey key{cb, id};
    const std::uint64_t serial = ++g_lastSerial;
    CJMComPtr<IJMTimerCallback> ref(cb);
    Quillon::Task fire = [ref, key, serial, repeat] {
        if (!repeat) {
            auto it = Timers().find(key);
            if (it != Timers().end() && it->second.serial == serial) Timers().erase(it);
        }
        // A failure (an adapter whose owner is gone) does not stop an interval: its owner erases it.
        ref->OnTimer(key.id);
    };
    const Quillon::TimerId timer = loop->StartTimer(ms, repeat, std::move(fire));
    if (timer == 0) return FALSE;

    ActiveTimer replaced{nullptr, 0, 0};
    auto [it, inserted] = Timers().try_emplace(key, ActiveTimer{loop, timer, serial});
    if (!inserted) {
        replaced = it->second;
        it->second = ActiveTimer{loop, timer, serial};
    }
    if (replaced.timer != 0) Cancel(replaced);
    return TRUE;
}

// The asynchronous calls asked for and not run yet, by ticket; erasing one drops its ticket.
struct PendingCalls {
    std::mutex mu;
    std::map<std::uint64_t, std::pair<IJMAsyncCallback*, DWORD>> byTicket;
    std::uint64_t nextTicket = 1;
};

PendingCalls& ThePendingCalls() {
    static auto* calls = new PendingCalls;
    return *calls;
}

std::uint64_t AddPendingCall(IJMAsyncCallback* cb, DWORD id) {
    PendingCalls& p = ThePendingCalls();
    std::lock_guard<std::mutex> lock(p.mu);
    const std::uint64_t ticket = p.nextTicket++;
    p.byTicket[ticket] = {cb, id};
    return ticket;
}

bool TakePendingCall(IJMAsyncCallback* cb, DWORD id, std::uint64_t ticket) {
    PendingCalls& p = ThePendingCalls();
    std::lock_guard<std::mutex> lock(p.mu);
    auto it = p.byTicket.find(ticket);
    if (it == p.byTicket.end() || it->second != std::make_pair(cb, id)) return false;
    p.byTicket.erase(it);
    return true;
}

BOOL ErasePendingCalls(IJMAsyncCallback* cb, const DWORD* pId) {
    PendingCalls& p = ThePendingCalls();
    std::lock_guard<std::mutex> lock(p.mu);
    bool any = false;
    for (auto it = p.byTicket.begin(); it != p.byTicket.end();) {
        if (it->second.first == cb && (pId == nullptr || it->second.second == *pId)) {
            it = p.byTicket.erase(it);
            any = true;
        } else {
            ++it;
        }
    }
    return any ? TRUE : FALSE;
}

}  // namespace

namespace JMTimer {

BOOL SetTimeout(DWORD ms, IJMTimerCallback* cb, DWORD id) { return Start(ms, cb, id, false); }

BOOL SetInterval(DWORD ms, IJMTimerCallback* cb, DWORD id) { return Start(ms, cb, id, true); }

BOOL EraseTimerCallback(IJMTimerCallback* cb, DWORD id) {
    FOLIO_DCHECK_UI_THREAD();
    auto it = Timers().find(TimerKey{cb, id});
    if (it == Timers().end()) return FALSE;
    const ActiveTimer t = it->second;
    Timers().erase(it);
    return Cancel(t) ? TRUE : FALSE;
}

BOOL EraseTimerCallback(IJMTimerCallback* cb) {
    FOLIO_DCHECK_UI_THREAD();
    std::vector<ActiveTimer> erased;
    auto& timers = Timers();
    for (auto it = timers.lower_bound(TimerKey{cb, 0}); it != timers.end() && it->first.cb == cb;) {
        erased.push_back(it->second);
        it = timers.erase(it);
    }
    bool any = false;
    for (const ActiveTimer& t : erased) any = Cancel(t) || any;
    return any ? TRUE : FALSE;
}

BOOL SetAsyncCallback(IJMAsyncCallback* cb, DWORD id) {
    Quillon::MessageLoop* loop = Quillon::MessageLoop::Current();
    if (cb == nullptr || loop == nullptr) return FALSE;
    CJMComPtr<IJMAsyncCallback> ref(cb);
    const std::uint64_t ticket = AddPendingCall(cb, id);
    loop->PostTask([ref, id, ticket] {
        if (TakePendingCall(ref.p(), id, ticket)) ref->OnAsyncCall(id);
    });
    return TRUE;
}

BOOL EraseAsyncCallback(IJMAsyncCallback* cb, DWORD id) { return ErasePendingCalls(cb, &id); }

BOOL EraseAsyncCallback(IJMAsyncCallback* cb) { return ErasePendingCalls(cb, nullptr); }

}  // namespace JMTimer

namespace hearth::sim {

std::size_t ActiveTimerCount() {
    PruneEnded();
    return Timers().size();
}

bool IsTimerActive(IJMTimerCallback* cb, DWORD id) {
    auto it = Timers().find(TimerKey{cb, id});
    return it != Timers().end() && IsLive(it->second);
}

}  // namespace hearth::sim
