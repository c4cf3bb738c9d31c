/*
 * Simulates the plug-in check with scripted answers: a check is recorded, its answer looked up,
 * and the callback parked under a ticket until a delayed task on the caller's message loop picks
 * it up. One mutex guards the shared world, and parked callbacks are called and released outside
 * it. A reset empties the parked callbacks, which turns tasks still queued into no-ops.
 */
#include "calyx/OuterPluginUpdate.h"

#include <map>
#include <mutex>

#include "calyx/OuterPluginUpdateSim.h"
#include "com/ComPtr.h"
#include "quillon/MessageLoop.h"

namespace {

struct Answer {
    LONG nResult = -2;
    DWORD dwDelayMs = 0;
    bool bAnswer = true;
};

struct World {
    std::mutex mu;
    std::map<DWORD, Answer> answers;
    std::vector<std::string> checks;
    // The callbacks of answers on their way, by ticket; a reset lets go of them.
    std::map<unsigned, CJMComPtr<IJMCallbackKey>> pending;
    // Not set back by a reset: a task queued before it could otherwise find a newer callback under
    // a reused number.
    unsigned nextTicket = 1;
};

World& TheWorld() {
    static auto* world = new World;
    return *world;
}

}  // namespace

namespace Util::OuterPluginUpdate {

HRESULT CheckAndUpdatePlugin(DWORD dwPluginId, BOOL bForce, IJMCallbackKey* pCallback) {
    if (pCallback == nullptr) return E_POINTER;
    World& w = TheWorld();
    Quillon::MessageLoop* loop = Quillon::MessageLoop::Current();
    Answer answer;
    unsigned ticket = 0;
    {
        std::lock_guard<std::mutex> lock(w.mu);
        w.checks.push_back("CheckAndUpdatePlugin " + std::to_string(dwPluginId) + " " + std::to_string(bForce));
        if (auto it = w.answers.find(dwPluginId); it != w.answers.end()) answer = it->second;
        // Tested after the push, so a check made without a loop still shows in the record.
        if (loop == nullptr) return E_FAIL;
        if (!answer.bAnswer) return S_OK;
        ticket = w.nextTicket++;
        w.pending[ticket] = pCallback;
    }
    // The task takes the result by value now; a later SetOuterPluginAnswer affects only checks
    // made after it.
    loop->PostDelayedTask(
        [ticket, dwPluginId, nResult = answer.nResult] {
            CJMComPtr<IJMCallbackKey> spCallback;
            {
                World& world = TheWorld();
                std::lock_guard<std::mutex> lock(world.mu);
                auto it = world.pending.find(ticket);
                if (it == world.pending.end()) return;  // reset since
                spCallback = it->second;
                world.pending.erase(it);
            }
            // The lock is free again here, so the callback can start another check.
            spCallback->OnCallback(nResult, dwPluginId, nullptr);
        },
        answer.dwDelayMs);
    return S_OK;
}

}  // namespace Util::OuterPluginUpdate

namespace calyx::sim {

void SetOuterPluginAnswer(DWORD dwPluginId, LONG nResult, DWORD dwDelayMs, bool bAnswer) {
    World& w = TheWorld();
    std::lock_guard<std::mutex> lock(w.mu);
    w.answers[dwPluginId] = Answer{nResult, dwDelayMs, bAnswer};
}

std::vector<std::string> OuterPluginChecks() {
    World& w = TheWorld();
    std::lock_guard<std::mutex> lock(w.mu);
    return w.checks;
}

void ResetOuterPluginUpdate() {
    std::map<unsigned, CJMComPtr<IJMCallbackKey>> dropped;
    {
        World& w = TheWorld();
        std::lock_guard<std::mutex> lock(w.mu);
        w.answers.clear();
        w.checks.clear();
        dropped.swap(w.pending);
    }
    // Released outside the lock: a callback may check again as it goes.
}

}  // namespace calyx::sim
