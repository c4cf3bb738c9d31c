#include "hearth/DeadQueue.h"
#include "hearth/DeadQueueSim.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct DeadQueue {
    std::mutex lock;
    std::vector<std::pair<DWORD, Util::Misc::DeadQueueFunc>> funcs;
};

DeadQueue& Queue() {
    static auto* queue = new DeadQueue;  // never destroyed: run at the host's shutdown
    return *queue;
}

}  // namespace

namespace Util::Misc {

BOOL AddToDeadQueue(DWORD dwOrder, DeadQueueFunc pfn) {
    if (pfn == nullptr) return FALSE;
    std::lock_guard<std::mutex> guard(Queue().lock);
    Queue().funcs.emplace_back(dwOrder, pfn);
    return TRUE;
}

}  // namespace Util::Misc

namespace hearth::sim {

int DeadQueueCount(DWORD dwOrder) {
    std::lock_guard<std::mutex> guard(Queue().lock);
    return static_cast<int>(std::count_if(Queue().funcs.begin(), Queue().funcs.end(),
                                          [dwOrder](const auto& f) { return f.first == dwOrder; }));
}

void RunDeadQueue() {
    std::vector<std::pair<DWORD, Util::Misc::DeadQueueFunc>> funcs;
    {
        std::lock_guard<std::mutex> guard(Queue().lock);
        funcs.swap(Queue().funcs);
    }
    std::stable_sort(funcs.begin(), funcs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& f : funcs) f.second();
}

}  // namespace hearth::sim
