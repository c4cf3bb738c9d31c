// CZKEventListenerHelper<T>: binds framework events of elements to member functions of an
// owner of class T. A member of its owner, built with the owner pointer; UI thread only.
//
//     CZKEventListenerHelper<CCFLSidebar> m_listenerHelper{this};
//     m_listenerHelper.AddEventListener(spButton, ZKEvent_Click, &CCFLSidebar::OnJoinClick);
//     ...
//     m_listenerHelper.RemoveAllListeners();   // in the owner's stop or teardown
//
// A binding is keyed by the element's canonical IZKElement pointer and the event number; a
// parameter handler of a key wins over its full handler. The helper watches every element it
// bound (one reference each) and forgets the element's handlers when the framework destroys
// it. A handler may remove every binding or destroy its element while it runs: the call
// holds the element and a copy of the handler.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ZKElementHelper.h"
#include "base/adapters/ZKListeners.h"
#include "com/ComPtr.h"
#include "zk/ZKElement.h"

template <class T>
class CZKEventListenerHelper {
public:
    using FullHandler = HRESULT (T::*)(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    using ParamHandler = HRESULT (T::*)(IJMData* pParam);
    using NameHandler = HRESULT (T::*)(LPCWSTR pszEventName, IZKElement* pElement, IJMData* pParam);

    explicit CZKEventListenerHelper(T* pOwner) : m_pOwner(pOwner) {
        if (m_spEventListener) {
            m_spEventListener->BindOnZKEvent(&CZKEventListenerHelper::OnZKEvent);
            m_spEventListener->BindOnZKNameEvent(&CZKEventListenerHelper::OnZKNameEvent);
        }
        if (m_spDestroyListener) m_spDestroyListener->BindOnZKElementDestroy(&CZKEventListenerHelper::OnZKElementDestroy);
    }
    ~CZKEventListenerHelper() {
        RemoveAllListeners();
        m_pOwner = nullptr;
        m_spEventListener.Teardown();
        m_spDestroyListener.Teardown();
    }
    CZKEventListenerHelper(const CZKEventListenerHelper&) = delete;
    CZKEventListenerHelper& operator=(const CZKEventListenerHelper&) = delete;

    // FALSE for an element without events or when the framework refuses the listener; a
    // second handler of the same key replaces the first.
    BOOL AddEventListener(IZKElement* pElement, DWORD dwEventId, FullHandler pfn) {
        return Bind(pElement, dwEventId, [&](const Key& key) { m_mapFull[key] = pfn; });
    }
    BOOL AddParamEventListener(IZKElement* pElement, DWORD dwEventId, ParamHandler pfn) {
        return Bind(pElement, dwEventId, [&](const Key& key) { m_mapParam[key] = pfn; });
    }
    // Binds the named descendant of pParent; FALSE without a parent or such a descendant.
    BOOL AddEventListenerByName(IZKElement* pParent, LPCWSTR pszName, DWORD dwEventId, FullHandler pfn) {
        CJMComPtr<IZKElement> spElement;
        if (!GetElementByName<IZKElement>(pParent, pszName, &spElement) || !spElement) return FALSE;
        return AddEventListener(spElement, dwEventId, pfn);
    }
    // Unbinds one event of the element; the element stays watched.
    BOOL RemoveEventListener(IZKElement* pElement, DWORD dwEventId) {
        CJMComPtr<IZKEventSupporter> spSupporter = com::QueryTo<IZKEventSupporter>(pElement);
        if (!spSupporter || !m_spEventListener) return FALSE;
        if (FAILED(spSupporter->RemoveEventListener(dwEventId, m_spEventListener.p()))) return FALSE;
        const Key key{Canonical(pElement).p(), dwEventId};
        m_mapFull.erase(key);
        m_mapParam.erase(key);
        return TRUE;
    }
    // Unbinds every event of the element and no longer watches it.
    void RemoveListenersOf(IZKElement* pElement) {
        if (pElement != nullptr) OnZKElementDestroy(pElement);
    }
    // Unbinds every watched element and forgets every handler.
    void RemoveAllListeners() {
        std::vector<CJMComPtr<IZKElement>> watched = std::move(m_watched);
        m_watched.clear();
        for (const CJMComPtr<IZKElement>& spElement : watched) {
            CJMComPtr<IZKEventSupporter> spSupporter = com::QueryTo<IZKEventSupporter>(spElement.p());
            if (!spSupporter) continue;
            if (m_spDestroyListener) spElement->RemoveDestroyListener(m_spDestroyListener.p());
            if (m_spEventListener) spSupporter->RemoveAllEventListener(m_spEventListener.p());
        }
        m_mapFull = FullMap(kBuckets);
        m_mapParam = ParamMap(kBuckets);
        m_mapNamed.clear();
    }

    // The key of a named event: the element's address as at least 8 upper-case hexadecimal
    // digits, then the name.
    static std::string NamedKey(IZKElement* pElement, LPCWSTR pszEventName) {
        char szAddress[32];
        std::snprintf(szAddress, sizeof szAddress, "%.8llX",
                      static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pElement)));
        std::string key = szAddress;
        for (const wchar_t* p = pszEventName; p != nullptr && *p != L'\0'; ++p)
            key += *p < 0x80 ? static_cast<char>(*p) : '?';
        return key;
    }

    // What is bound, for the owner's checks and the tests.
    std::size_t WatchedCount() const { return m_watched.size(); }
    std::size_t HandlerCount() const { return m_mapFull.size() + m_mapParam.size(); }

    // --- the callbacks of the helper's listeners ---

    HRESULT OnZKEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam) {
        if (m_pOwner == nullptr) return E_FAIL;
        T* const pOwner = m_pOwner;
        // Held across the call: the handler may destroy the element or drop every binding.
        const CJMComPtr<IZKElement> spElement = Canonical(pElement);
        const Key key{spElement.p(), dwEventId};
        if (auto it = m_mapParam.find(key); it != m_mapParam.end()) {
            const ParamHandler pfn = it->second;
            (pOwner->*pfn)(pParam);
        } else if (auto itFull = m_mapFull.find(key); itFull != m_mapFull.end()) {
            const FullHandler pfn = itFull->second;
            (pOwner->*pfn)(dwEventId, spElement.p(), pParam);
        }
        return S_OK;
    }

    HRESULT OnZKNameEvent(LPCWSTR pszEventName, IZKElement* pElement, IJMData* pParam) {
        if (m_pOwner == nullptr) return E_FAIL;
        T* const pOwner = m_pOwner;
        const CJMComPtr<IZKElement> spElement(pElement);
        auto it = m_mapNamed.find(NamedKey(pElement, pszEventName));
        if (it != m_mapNamed.end()) {
            const NameHandler pfn = it->second;
            (pOwner->*pfn)(pszEventName, spElement.p(), pParam);
        }
        return S_OK;
    }

    HRESULT OnZKElementDestroy(IZKElement* pElement) {
        const CJMComPtr<IZKElement> spElement = Canonical(pElement);
        for (auto it = m_watched.begin(); it != m_watched.end(); ++it) {
            if (it->p() == spElement.p()) {
                m_watched.erase(it);
                break;
            }
        }
        CJMComPtr<IZKEventSupporter> spSupporter = com::QueryTo<IZKEventSupporter>(spElement.p());
        if (!spSupporter) return S_OK;
        if (m_spDestroyListener) spElement->RemoveDestroyListener(m_spDestroyListener.p());
        if (m_spEventListener && SUCCEEDED(spSupporter->RemoveAllEventListener(m_spEventListener.p()))) {
            std::erase_if(m_mapFull, [&](const auto& entry) { return entry.first.first == spElement.p(); });
            std::erase_if(m_mapParam, [&](const auto& entry) { return entry.first.first == spElement.p(); });
        }
        return S_OK;
    }

private:
    using Key = std::pair<IZKElement*, DWORD>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<const void*>()(key.first) ^ (std::hash<DWORD>()(key.second) << 1);
        }
    };
    using FullMap = std::unordered_map<Key, FullHandler, KeyHash>;
    using ParamMap = std::unordered_map<Key, ParamHandler, KeyHash>;
    static constexpr std::size_t kBuckets = 8;

    // The element's own IZKElement, which the framework hands to the listeners.
    static CJMComPtr<IZKElement> Canonical(IZKElement* pElement) {
        CJMComPtr<IZKElement> spCanonical = com::QueryTo<IZKElement>(pElement);
        return spCanonical ? spCanonical : CJMComPtr<IZKElement>(pElement);
    }

    template <class Store>
    BOOL Bind(IZKElement* pElement, DWORD dwEventId, Store&& store) {
        CJMComPtr<IZKEventSupporter> spSupporter = com::QueryTo<IZKEventSupporter>(pElement);
        if (!spSupporter || !m_spEventListener || !m_spDestroyListener) return FALSE;
        if (FAILED(spSupporter->AddEventListener(dwEventId, m_spEventListener.p()))) return FALSE;
        const CJMComPtr<IZKElement> spElement = Canonical(pElement);
        spElement->AddDestroyListener(m_spDestroyListener.p());
        store(Key{spElement.p(), dwEventId});
        bool bWatched = false;
        for (const CJMComPtr<IZKElement>& sp : m_watched) bWatched = bWatched || sp.p() == spElement.p();
        if (!bWatched) m_watched.push_back(spElement);
        return TRUE;
    }

    CZKEventListenerPtr<CZKEventListenerHelper> m_spEventListener{this};
    CZKElementDestroyListenerPtr<CZKEventListenerHelper> m_spDestroyListener{this};
    FullMap m_mapFull{kBuckets};
    ParamMap m_mapParam{kBuckets};
    std::map<std::string, NameHandler> m_mapNamed;  // filled by no owner: named events find no handler
    T* m_pOwner;
    std::vector<CJMComPtr<IZKElement>> m_watched;
};

// Binds the click of pOwner's descendant named pszName to the handler through the helper; S_OK,
// or E_FAIL when the element is missing.
template <class T>
HRESULT AddClickListenerByName(CZKEventListenerHelper<T>& helper, IZKElement* pOwner, LPCWSTR pszName,
                               typename CZKEventListenerHelper<T>::FullHandler pfn) {
    return helper.AddEventListenerByName(pOwner, pszName, ZKEvent_Click, pfn) ? S_OK : E_FAIL;
}
