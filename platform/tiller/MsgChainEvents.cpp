/*
 * Raises message-chain events to the listeners registered with the plug-in core. Each Raise
 * function collects the listeners of one extension point, calls them in entry order and returns
 * how many it called. Only the dispose event is filtered, by the match data registered with the
 * listener.
 */
#include "tiller/MsgChainEvents.h"

#include "hearth/DataUtil.h"
#include "tiller/MsgRouteSim.h"

namespace {

template <class I>
struct Listener {
    // Holding a reference here keeps the listener alive through the round, even if its entry is
    // removed by an earlier listener.
    CJMComPtr<I> spListener;
    CJMComPtr<IJMData> spMatch;
};

// The listeners of point I, taken before any is told: a listener may go meanwhile.
template <class I>
std::vector<Listener<I>> ListenersOf(IJMCore* pCore) {
    std::vector<Listener<I>> listeners;
    CJMComPtr<IUnknown> spUnknown;
    // A null core or a missing point gives an empty list, so the event is raised to nobody and the
    // count is 0.
    if (pCore == nullptr || FAILED(pCore->GetExtensionPoint(com::IidOf<I>(), &spUnknown)) || !spUnknown)
        return listeners;
    CJMComPtr<IJMExtensionPoint> spPoint = com::QueryTo<IJMExtensionPoint>(spUnknown.p());
    DWORD dwCount = 0;
    if (!spPoint || FAILED(spPoint->GetEntryCount(&dwCount))) return listeners;
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMExtensionEntry> spEntry;
        if (FAILED(spPoint->GetEntry(i, &spEntry)) || !spEntry) continue;
        Listener<I> listener;
        if (FAILED(spEntry->GetListener(com::IidOf<I>(), listener.spListener.ppv())) || !listener.spListener) continue;
        // The result is not checked: a listener without match data stays in the list, and
        // InfoNames then treats its null match as naming nothing.
        spEntry->GetMatchData(&listener.spMatch);
        listeners.push_back(std::move(listener));
    }
    return listeners;
}

// TRUE when the match's "info" array names (main type, sub type).
bool InfoNames(IJMData* pMatch, const std::wstring& mainType, const std::wstring& subType) {
    CJMComPtr<IJMArray> spInfo;
    DWORD dwCount = 0;
    if (pMatch == nullptr || FAILED(pMatch->GetArray("info", &spInfo)) || !spInfo || FAILED(spInfo->GetCount(&dwCount)))
        return false;
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMData> spItem;
        // Declared inside the loop so that each item starts with empty strings and none takes over
        // a value from the item before.
        CJMStringW strMain, strSub;
        if (FAILED(spInfo->GetData(i, &spItem)) || !spItem) continue;
        Util::Data::GetJMDataStr(spItem, "maintype", strMain);
        Util::Data::GetJMDataStr(spItem, "subtype", strSub);
        if (mainType == strMain.GetString() && subType == strSub.GetString()) return true;
    }
    return false;
}

// Owns one BSTR for the length of a call. Copying is deleted because two owners would free the
// same string twice.
struct Bstr {
    explicit Bstr(const std::wstring& s) : p(SysAllocString(s.c_str())) {}
    ~Bstr() { SysFreeString(p); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR p;
};

}  // namespace

namespace tiller::sim {

std::size_t RaiseDisposeMsg(IJMCore* pCore, const std::wstring& kind, const std::wstring& mainType,
                            const std::wstring& key, IJMArray* pMessages) {
    Bstr bsKind(kind), bsMain(mainType), bsKey(key);
    std::size_t told = 0;
    for (const auto& listener : ListenersOf<IJMMsgChainDisposeExt>(pCore)) {
        // The chain's kind is compared with "maintype" and its mainType with "subtype". For kind
        // "a" and mainType "b", an item with maintype "a" and subtype "b" matches.
        if (!InfoNames(listener.spMatch, kind, mainType)) continue;
        listener.spListener->OnDisposeMsg(bsKind.p, bsMain.p, bsKey.p, pMessages);
        // Counts calls made, not successes; the listener's HRESULT is ignored.
        ++told;
    }
    return told;
}

std::size_t RaiseDeleteMsgChain(IJMCore* pCore, const std::wstring& kind, const std::wstring& mainType,
                                const std::wstring& key) {
    Bstr bsKind(kind), bsMain(mainType), bsKey(key);
    std::size_t told = 0;
    for (const auto& listener : ListenersOf<IJMMsgChainEvtExt>(pCore)) {
        // No match data is consulted, so every collected listener hears of every deleted chain;
        // the last argument is passed as null.
        listener.spListener->OnDeleteMsgChain(bsKind.p, bsMain.p, bsKey.p, nullptr);
        ++told;
    }
    return told;
}

std::size_t RaiseReadMsgNotify(IJMCore* pCore, bool bGroup, DWORD dwUin) {
    std::size_t told = 0;
    for (const auto& listener : ListenersOf<IMutilTerminalMsgMgrEventExt>(pCore)) {
        // One listener interface serves both cases, and bGroup picks the method for the whole
        // round.
        if (bGroup)
            listener.spListener->OnRecvReadMsgNotifyForGroup(dwUin);
        else
            listener.spListener->OnRecvReadMsgNotifyForDiscuss(dwUin);
        ++told;
    }
    return told;
}

}  // namespace tiller::sim
