/*
 * Builds and reads the match bags that say which chat-window events a listener wants. MakeCfgData
 * writes the events as an integer array under one key, ChatFrameEventsOf reads them back, and both
 * matching functions rest on that reader. A null bag and a bag without the array differ: for a
 * listener the first wants every event, the second none.
 */
#include "vovido/ChatFrameExtMatch.h"

#include "com/ComPtr.h"
#include "hearth/DataUtil.h"
#include "vovido/sim.h"

namespace {

constexpr LPCSTR kEventsKey = "arChatFrameEvent";
constexpr LPCSTR kFlagKey = "nMatchFlag";

}  // namespace

namespace ChatFrameExtMatch {

HRESULT MakeCfgData(const INT* pnEvents, DWORD dwCount, IJMData** ppMatch) {
    if (ppMatch == nullptr) return E_POINTER;
    *ppMatch = nullptr;
    // Null events with a count of zero pass and give a bag with an empty array, which wants no
    // event.
    if (pnEvents == nullptr && dwCount != 0) return E_INVALIDARG;
    CJMComPtr<IJMData> spMatch;
    CJMComPtr<IJMArray> spEvents;
    if (!Util::Data::CreateJMData(&spMatch) || FAILED(spMatch->NewArray(kEventsKey, &spEvents)) || !spEvents)
        return E_OUTOFMEMORY;
    for (DWORD i = 0; i < dwCount; ++i)
        if (FAILED(spEvents->AddInt(pnEvents[i]))) return E_OUTOFMEMORY;
    *ppMatch = spMatch.Detach();
    return S_OK;
}

HRESULT CreateMatch(INT nFlag, INT nEvent, IJMData** ppMatch) {
    const INT anEvents[] = {nEvent};
    const HRESULT hr = MakeCfgData(anEvents, ppMatch);
    if (SUCCEEDED(hr)) (*ppMatch)->SetInt(kFlagKey, nFlag);
    return hr;
}

BOOL IsMatched(IJMData* pListenerMatch, IJMData* pMatch) {
    // A pMatch that is null or names no event gives TRUE, as there is nothing to refuse. A
    // listener naming 3 and 5 matches {3}, but not {3, 7}.
    for (INT nEvent : vovido::sim::ChatFrameEventsOf(pMatch))
        if (!vovido::sim::ChatFrameMatchWants(pListenerMatch, nEvent)) return FALSE;
    return TRUE;
}

}  // namespace ChatFrameExtMatch

namespace vovido::sim {

std::vector<INT> ChatFrameEventsOf(IJMData* pMatch) {
    std::vector<INT> events;
    CJMComPtr<IJMArray> spEvents;
    if (pMatch == nullptr || FAILED(pMatch->GetArray(kEventsKey, &spEvents)) || !spEvents) return events;
    DWORD dwCount = 0;
    spEvents->GetCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        INT nEvent = 0;
        // An entry that cannot be read as an integer is left out, so the result may be shorter
        // than the array.
        if (SUCCEEDED(spEvents->GetInt(i, &nEvent))) events.push_back(nEvent);
    }
    return events;
}

bool ChatFrameMatchWants(IJMData* pMatch, INT nEvent) {
    if (pMatch == nullptr) return true;
    for (INT n : ChatFrameEventsOf(pMatch))
        if (n == nEvent) return true;
    return false;
}

}  // namespace vovido::sim
