// Raising a host event into the plug-in: a call on every listener of an extension point.
#pragma once

#include <cstddef>
#include <utility>

#include "hearth/JMCore.h"

namespace host {

// For each entry of I's extension point, in registration order, that implements `method`
// (every entry when null), gets the entry's listener as I and calls `call(I*)`. The listing
// is taken first, so a listener may unregister (itself or another) during the broadcast.
// Returns the number of listeners called.
template <class I, class F>
std::size_t BroadcastAt(IJMCore* core, REFIID pointId, LPCWSTR method, F&& call);

template <class I, class F>
std::size_t Broadcast(IJMCore* core, LPCWSTR method, F&& call) {
    return BroadcastAt<I>(core, com::IidOf<I>(), method, std::forward<F>(call));
}

// The same at extension point `pointId`, whose listeners answer I (an item interface that
// several points share).
template <class I, class F>
std::size_t BroadcastAt(IJMCore* core, REFIID pointId, LPCWSTR method, F&& call) {
    if (core == nullptr) return 0;
    CJMComPtr<IUnknown> unknown;
    if (FAILED(core->GetExtensionPoint(pointId, &unknown)) || !unknown) return 0;
    auto point = com::QueryTo<IJMExtensionPoint>(unknown.p());
    if (!point) return 0;
    DWORD count = 0;
    if (FAILED(point->GetEntryCount(&count))) return 0;
    std::size_t called = 0;
    for (DWORD i = 0; i < count; ++i) {
        CJMComPtr<IJMExtensionEntry> entry;
        if (FAILED(point->GetEntry(i, &entry)) || !entry) continue;
        if (method != nullptr && !entry->ImplementsMethod(method)) continue;
        CJMComPtr<I> listener;
        if (FAILED(entry->GetListener(com::IidOf<I>(), listener.ppv())) || !listener) continue;
        call(listener.p());
        ++called;
    }
    return called;
}

}  // namespace host
