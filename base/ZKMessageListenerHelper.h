// CZKMessageListenerHelper<T>: binds window messages of elements to member functions of an
// owner of class T. A member of its owner, built with the owner pointer; UI thread only.
//
//     CZKMessageListenerHelper<CCFLFullScreen> m_msgHelper{this};
//     m_msgHelper.AddElement(spWnd);                                     // listens first
//     m_msgHelper.AddMessageListener(spWnd, WM_KEYDOWN, &CCFLFullScreen::OnWndKey);
//
// A binding is keyed by (message number, the element's canonical IZKElement); a parameter
// handler of a key wins over its full handler. The destruction of any one watched element
// unbinds every element of the helper.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "base/adapters/ZKListeners.h"
#include "com/ComPtr.h"
#include "zk/ZKElement.h"

template <class T>
class CZKMessageListenerHelper {
public:
    using FullHandler = HRESULT (T::*)(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                                       BOOL* pbHandled);
    using ParamHandler = HRESULT (T::*)(tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);

    explicit CZKMessageListenerHelper(T* pOwner) : m_pOwner(pOwner) {
        if (m_spMessageListener) m_spMessageListener->BindOnMessage(&CZKMessageListenerHelper::OnMessage);
        if (m_spDestroyListener) m_spDestroyListener->BindOnZKElementDestroy(&CZKMessageListenerHelper::OnZKElementDestroy);
    }
    ~CZKMessageListenerHelper() {
        RemoveAllListeners();
        m_pOwner = nullptr;
        m_spMessageListener.Teardown();
        m_spDestroyListener.Teardown();
    }
    CZKMessageListenerHelper(const CZKMessageListenerHelper&) = delete;
    CZKMessageListenerHelper& operator=(const CZKMessageListenerHelper&) = delete;

    // Listens to the element's messages; E_FAIL for an element without messages, else the
    // framework's answer to the registration.
    HRESULT AddElement(IZKElement* pElement) {
        CJMComPtr<IZKMessageSupporter> spSupporter = com::QueryTo<IZKMessageSupporter>(pElement);
        if (!spSupporter || !m_spMessageListener || !m_spDestroyListener) return E_FAIL;
        pElement->AddDestroyListener(m_spDestroyListener.p());
        m_watched.push_back(spSupporter);
        return spSupporter->AddMessageListener(m_spMessageListener.p());
    }
    // Record a handler (replacing one of the same key); they register nothing: the element is
    // added first. Always TRUE.
    BOOL AddMessageListener(IZKElement* pElement, DWORD dwMsg, FullHandler pfn) {
        m_mapFull[Key{dwMsg, Canonical(pElement).p()}] = pfn;
        return TRUE;
    }
    BOOL AddParamMessageListener(IZKElement* pElement, DWORD dwMsg, ParamHandler pfn) {
        m_mapParam[Key{dwMsg, Canonical(pElement).p()}] = pfn;
        return TRUE;
    }
    // Unbinds every watched element and forgets every handler.
    void RemoveAllListeners() {
        std::vector<CJMComPtr<IZKMessageSupporter>> watched = std::move(m_watched);
        m_watched.clear();
        for (const CJMComPtr<IZKMessageSupporter>& spSupporter : watched) {
            if (m_spMessageListener) spSupporter->RemoveMessageListener(m_spMessageListener.p());
            // Through the element interface every element answers, so that no element keeps
            // a destroy listener that would unbind later bindings.
            CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(spSupporter.p());
            if (spElement && m_spDestroyListener) spElement->RemoveDestroyListener(m_spDestroyListener.p());
        }
        m_mapFull.clear();
        m_mapParam.clear();
    }

    std::size_t WatchedCount() const { return m_watched.size(); }
    std::size_t HandlerCount() const { return m_mapFull.size() + m_mapParam.size(); }

    // --- the callbacks of the helper's listeners ---

    // The handler's result; 0 when no handler is bound.
    HRESULT OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled) {
        if (m_pOwner == nullptr) return E_FAIL;
        if (pMsg == nullptr) return 0;
        T* const pOwner = m_pOwner;
        const CJMComPtr<IZKElement> spElement = Canonical(pElement);
        const Key key{pMsg->dwMsg, spElement.p()};
        if (auto it = m_mapParam.find(key); it != m_mapParam.end()) {
            const ParamHandler pfn = it->second;
            return (pOwner->*pfn)(pMsg, dwValue1, dwValue2, pbHandled);
        }
        if (auto it = m_mapFull.find(key); it != m_mapFull.end()) {
            const FullHandler pfn = it->second;
            return (pOwner->*pfn)(spElement.p(), pMsg, dwValue1, dwValue2, pbHandled);
        }
        return 0;
    }

    HRESULT OnZKElementDestroy(IZKElement*) {
        RemoveAllListeners();
        return S_OK;
    }

private:
    using Key = std::pair<DWORD, IZKElement*>;

    static CJMComPtr<IZKElement> Canonical(IZKElement* pElement) {
        CJMComPtr<IZKElement> spCanonical = com::QueryTo<IZKElement>(pElement);
        return spCanonical ? spCanonical : CJMComPtr<IZKElement>(pElement);
    }

    CZKMessageListenerPtr<CZKMessageListenerHelper> m_spMessageListener{this};
    std::map<Key, ParamHandler> m_mapParam;  // the element-less handlers
    std::map<Key, FullHandler> m_mapFull;
    T* m_pOwner;
    std::vector<CJMComPtr<IZKMessageSupporter>> m_watched;
    CZKElementDestroyListenerPtr<CZKMessageListenerHelper> m_spDestroyListener{this};
};
