/*
 * Delivers chat-window events and the close question to the listeners registered at the core's
 * extension point. Each round first collects the listeners with their match data into owning
 * pointers, then calls them in entry order. Events are filtered through the match data, while the
 * close question goes to each listener collected. That question may take two rounds, and the
 * second collects the listeners afresh.
 */
#include <vector>

#include "com/ComPtr.h"
#include "vovido/ChatFrameSim.h"
#include "vovido/sim.h"

namespace {

struct Listener {
    CJMComPtr<IYKChatFrameExt> spListener;
    CJMComPtr<IJMData> spMatch;
};

// The chat-window listeners, taken before any is told: a listener may go meanwhile.
std::vector<Listener> ChatFrameListeners(IJMCore* pCore) {
    std::vector<Listener> listeners;
    CJMComPtr<IUnknown> spUnknown;
    // A null core or an extension point that cannot be had gives an empty list, so the callers
    // then tell nobody.
    if (pCore == nullptr || FAILED(pCore->GetExtensionPoint(com::IidOf<IYKChatFrameExt>(), &spUnknown)) || !spUnknown)
        return listeners;
    CJMComPtr<IJMExtensionPoint> spPoint = com::QueryTo<IJMExtensionPoint>(spUnknown.p());
    DWORD dwCount = 0;
    if (!spPoint || FAILED(spPoint->GetEntryCount(&dwCount))) return listeners;
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMExtensionEntry> spEntry;
        if (FAILED(spPoint->GetEntry(i, &spEntry)) || !spEntry) continue;
        Listener listener;
        if (FAILED(spEntry->GetListener(com::IidOf<IYKChatFrameExt>(), listener.spListener.ppv())) ||
            !listener.spListener)
            continue;
        // The result is not checked: when the entry yields no match data, spMatch stays null,
        // which ChatFrameMatchWants takes as wanting every event.
        spEntry->GetMatchData(&listener.spMatch);
        listeners.push_back(std::move(listener));
    }
    return listeners;
}

}  // namespace

namespace vovido::sim {

std::size_t RaiseChatFrameEvent(IJMCore* pCore, DWORD dwUin, INT nEvent, IJMData* pData) {
    std::size_t told = 0;
    for (const Listener& listener : ChatFrameListeners(pCore)) {
        if (!ChatFrameMatchWants(listener.spMatch, nEvent)) continue;
        listener.spListener->OnEvent(dwUin, nEvent, pData);
        ++told;
    }
    return told;
}

std::vector<BOOL> AskChatFrameListenersOnce(IJMCore* pCore, DWORD dwUin, IJMData* pData, BOOL bAsk, BOOL bPreset) {
    std::vector<BOOL> answers;
    for (const Listener& listener : ChatFrameListeners(pCore)) {
        // Set anew for each listener, so one refusal does not carry over into the next answer, and
        // a listener that writes nothing counts as bPreset.
        BOOL bCanClose = bPreset;
        listener.spListener->OnComfirmCanCloseCF(dwUin, pData, bAsk, &bCanClose);
        answers.push_back(bCanClose);
    }
    return answers;
}

ChatCloseAnswer AskChatFrameCanClose(IJMCore* pCore, DWORD dwUin, IJMData* pData) {
    const auto anyRefuses = [](const std::vector<BOOL>& answers) {
        for (BOOL b : answers)
            if (b == FALSE) return true;
        return false;
    };
    ChatCloseAnswer answer;
    const std::vector<BOOL> first = AskChatFrameListenersOnce(pCore, dwUin, pData, FALSE, TRUE);
    answer.nAsked = first.size();
    if (!anyRefuses(first)) return answer;
    answer.bAskedAgain = true;
    // From here the second round alone decides: first answers TRUE, FALSE and then TRUE, TRUE give
    // bCanClose true, with nAsked still 2 from the first round.
    answer.bCanClose = !anyRefuses(AskChatFrameListenersOnce(pCore, dwUin, pData, TRUE, TRUE));
    return answer;
}

}  // namespace vovido::sim
