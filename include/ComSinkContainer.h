// CComSinkContainer<I>: the sinks advised to one event interface I, in advising order.
//
// Advise sets the active flag, ignores a null sink and holds each sink once (with a
// reference); Unadvise of a sink not held does nothing; UnadviseAll releases every sink and
// clears the flag; destruction releases every sink. Raise calls a member of I on every sink
// over a referenced copy of the list, each copy released right after its call, so a sink may
// advise or unadvise (itself or another) from inside the event. One thread only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "com/ComPtr.h"

template <class I>
class CComSinkContainer {
public:
    CComSinkContainer() = default;
    CComSinkContainer(const CComSinkContainer&) = delete;
    CComSinkContainer& operator=(const CComSinkContainer&) = delete;

    // TRUE when the sink is held after the call.
    BOOL Advise(I* pSink) {
        m_bActive = TRUE;
        if (pSink == nullptr) return FALSE;
        if (Find(pSink) == m_sinks.end()) m_sinks.emplace_back(pSink);
        return TRUE;
    }
    // TRUE when the sink was held.
    BOOL Unadvise(I* pSink) {
        auto it = Find(pSink);
        if (pSink == nullptr || it == m_sinks.end()) return FALSE;
        m_sinks.erase(it);
        return TRUE;
    }
    void UnadviseAll() {
        std::vector<CJMComPtr<I>> gone;
        gone.swap(m_sinks);
        m_bActive = FALSE;
    }

    // `(sink->*pfn)(args...)` for every sink; results are not read.
    template <class R, class... Params, class... Args>
    void Raise(R (STDMETHODCALLTYPE I::*pfn)(Params...), Args&&... args) const {
        std::vector<CJMComPtr<I>> sinks = m_sinks;
        for (CJMComPtr<I>& spSink : sinks) {
            (spSink.p()->*pfn)(args...);
            spSink = nullptr;
        }
    }

    std::size_t Count() const { return m_sinks.size(); }
    // Set by any Advise, cleared by UnadviseAll.
    BOOL IsActive() const { return m_bActive; }
    BOOL Contains(I* pSink) const { return Find(pSink) != m_sinks.end() ? TRUE : FALSE; }

private:
    typename std::vector<CJMComPtr<I>>::const_iterator Find(I* pSink) const {
        return std::find_if(m_sinks.begin(), m_sinks.end(),
                            [pSink](const CJMComPtr<I>& sp) { return sp.p() == pSink; });
    }
    typename std::vector<CJMComPtr<I>>::iterator Find(I* pSink) {
        return std::find_if(m_sinks.begin(), m_sinks.end(), [pSink](const CJMComPtr<I>& sp) { return sp.p() == pSink; });
    }

    std::vector<CJMComPtr<I>> m_sinks;
    BOOL m_bActive = FALSE;
};
