// Aggregation: an object made inside an outer object, whose interfaces the outer hands out as
// its own. The inner object's interfaces delegate QueryInterface, AddRef and Release to the
// outer unknown; the outer holds the inner through its own, non-delegating unknown, which
// alone counts the inner's references and answers the inner's interfaces.
#pragma once

#include <new>

#include "com/ComObject.h"

namespace com {

// The inner object's class with its IUnknown slots delegating to the outer.
template <class Base>
class CComContainedObject final : public Base {
public:
    explicit CComContainedObject(IUnknown* pOuter) : m_pOuter(pOuter) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return m_pOuter->QueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_pOuter->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_pOuter->Release(); }

private:
    IUnknown* m_pOuter;  // not held: the outer holds the inner
};

// The non-delegating unknown of an aggregated Base; it locks the module for its life.
template <class Base>
class CComAggObject final : public IUnknown, public CComObjectRootEx {
public:
    explicit CComAggObject(IUnknown* pOuter) : m_contained(pOuter) {
        if (CAtlModule* m = AtlModule()) m->Lock();
    }
    ~CComAggObject() {
        m_contained.FinalRelease();
        if (CAtlModule* m = AtlModule()) m->Unlock();
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        if (riid == IidOf<IUnknown>()) {
            *ppv = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        return m_contained.InternalQueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InternalAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG n = InternalRelease();
        if (n == 0) delete this;
        return n;
    }
    Base& Contained() { return m_contained; }

private:
    CComContainedObject<Base> m_contained;
};

// Creates T alone (as CComCreator) or, with an outer unknown, aggregated inside it: then only
// IUnknown may be asked for (CLASS_E_NOAGGREGATION otherwise, as COM requires) and the
// non-delegating unknown comes back.
template <class T>
struct CComAggCreator {
    static HRESULT CreateInstance(void* pv, REFIID riid, void** ppv) {
        if (pv == nullptr) return CComCreator<T>::CreateInstance(nullptr, riid, ppv);
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        if (!(riid == IidOf<IUnknown>())) return CLASS_E_NOAGGREGATION;
        auto* pAgg = new (std::nothrow) CComAggObject<T>(static_cast<IUnknown*>(pv));
        if (pAgg == nullptr) return E_OUTOFMEMORY;
        pAgg->AddRef();
        const HRESULT hr = pAgg->Contained().FinalConstruct();
        if (FAILED(hr)) {
            pAgg->Release();
            return hr;
        }
        *ppv = static_cast<IUnknown*>(pAgg);
        return S_OK;
    }
};

}  // namespace com
