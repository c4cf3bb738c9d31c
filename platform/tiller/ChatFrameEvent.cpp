#include "tiller/ChatFrameEvent.h"

#include <mutex>

#include "tiller/ChatFrameEventSim.h"

namespace {

struct Events {
    std::mutex lock;
    std::vector<tiller::sim::ChatFrameEventRaised> raised;
};

Events& TheEvents() {
    static auto* events = new Events;
    return *events;
}

}  // namespace

namespace Util::ChatSession {

HRESULT ChatFrameEvent(DWORD dwUin, int nChatType, DWORD nEvent, IJMData* pData) {
    Events& e = TheEvents();
    std::lock_guard<std::mutex> guard(e.lock);
    e.raised.push_back({dwUin, nChatType, nEvent, CJMComPtr<IJMData>(pData)});
    return S_OK;
}

}  // namespace Util::ChatSession

namespace tiller::sim {

std::vector<ChatFrameEventRaised> ChatFrameEvents() {
    Events& e = TheEvents();
    std::lock_guard<std::mutex> guard(e.lock);
    return e.raised;
}

void ClearChatFrameEvents() {
    std::vector<ChatFrameEventRaised> gone;
    Events& e = TheEvents();
    std::lock_guard<std::mutex> guard(e.lock);
    gone.swap(e.raised);
}

}  // namespace tiller::sim
