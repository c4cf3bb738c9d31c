// Object wrappers, creators, class factories and the DLL module of the COM subset.
//
// A class derives from CComObjectRootEx and its interfaces and declares which ids it
// answers with one FOLIO_COM_MAP line; a wrapper (CComObject, CComObjectNoLock) adds
// the IUnknown methods, the reference count's end and, for CComObject, a module lock.
#pragma once

#include <atomic>
#include <new>
#include <type_traits>
#include <utility>

#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "win/WinTypes.h"

namespace com {

// The DLL module: its lock count and the critical section that guards the class table.
class CAtlModule {
public:
    CAtlModule();
    virtual ~CAtlModule();
    CAtlModule(const CAtlModule&) = delete;
    CAtlModule& operator=(const CAtlModule&) = delete;

    LONG Lock() { return InterlockedIncrement(&m_nLockCnt); }
    LONG Unlock() { return InterlockedDecrement(&m_nLockCnt); }
    LONG GetLockCount() const { return __atomic_load_n(&m_nLockCnt, __ATOMIC_SEQ_CST); }

    CRITICAL_SECTION m_csStaticDataInitAndTypeInfo{};
    bool m_bInitFailed = false;

private:
    LONG volatile m_nLockCnt = 0;
};

// The one module of the process, or null before it is built and after it is gone.
CAtlModule* AtlModule();

// Makes the next module's critical section fail to initialise (tests of the load check).
void SimulateCriticalSectionFailureForNextModule();

// Reference count and the final-construction hooks of every COM class.
class CComObjectRootEx {
public:
    ULONG InternalAddRef() { return m_dwRef.fetch_add(1, std::memory_order_relaxed) + 1; }
    ULONG InternalRelease() { return m_dwRef.fetch_sub(1, std::memory_order_acq_rel) - 1; }
    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}
    ULONG RefCount() const { return m_dwRef.load(); }

protected:
    CComObjectRootEx() = default;
    std::atomic<ULONG> m_dwRef{0};
};

// A map entry answering `I` through the base `Path` (for interfaces reached by two paths).
template <class I, class Path>
struct Via {};

namespace detail {

template <class E>
struct EntryOf {
    using Iface = E;
    using Path = E;
};
template <class I, class P>
struct EntryOf<Via<I, P>> {
    using Iface = I;
    using Path = P;
};

template <class Self, class First, class... Rest>
IUnknown* IdentityOf(Self* self) {
    using E = EntryOf<First>;
    return static_cast<IUnknown*>(static_cast<typename E::Iface*>(static_cast<typename E::Path*>(self)));
}

template <class Self, class... Entries>
HRESULT QueryEntries(Self* self, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (riid == IidOf<IUnknown>()) {
        IUnknown* unk = IdentityOf<Self, Entries...>(self);
        unk->AddRef();
        *ppv = unk;
        return S_OK;
    }
    bool found = false;
    (
        [&] {
            using E = EntryOf<Entries>;
            if (!found && riid == IidOf<typename E::Iface>()) {
                auto* p = static_cast<typename E::Iface*>(static_cast<typename E::Path*>(self));
                p->AddRef();
                *ppv = p;
                found = true;
            }
        }(),
        ...);
    return found ? S_OK : E_NOINTERFACE;
}

}  // namespace detail

}  // namespace com

// Declares the interfaces a class answers; the first one is its identity.
#define FOLIO_COM_MAP(Self, ...)                                                      \
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {                         \
        return ::com::detail::QueryEntries<Self, __VA_ARGS__>(this, riid, ppv);       \
    }                                                                                 \
    IUnknown* GetUnknown() { return ::com::detail::IdentityOf<Self, __VA_ARGS__>(this); }

namespace com {

// The IUnknown methods over a class with a FOLIO_COM_MAP; with kLocksModule the object
// holds one module lock for its whole life.
template <class Base, bool kLocksModule>
class CComObjectT final : public Base {
public:
    template <class... Args>
    explicit CComObjectT(Args&&... args) : Base(std::forward<Args>(args)...) {
        if constexpr (kLocksModule) {
            if (CAtlModule* m = AtlModule()) m->Lock();
        }
    }
    ~CComObjectT() {
        this->FinalRelease();
        if constexpr (kLocksModule) {
            if (CAtlModule* m = AtlModule()) m->Unlock();
        }
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return this->InternalQueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return this->InternalAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG n = this->InternalRelease();
        if (n == 0) delete this;
        return n;
    }

    // A new object with no reference yet, or null when memory ran out.
    template <class... Args>
    static CComObjectT* New(Args&&... args) {
        return new (std::nothrow) CComObjectT(std::forward<Args>(args)...);
    }
};

template <class Base>
using CComObject = CComObjectT<Base, true>;
template <class Base>
using CComObjectNoLock = CComObjectT<Base, false>;

// Builds a wrapped object, runs its final construction and holds the first reference.
template <class Wrapper, class... Args>
HRESULT MakeObject(CJMComPtr<Wrapper>& out, Args&&... args) {
    out = nullptr;
    Wrapper* raw = Wrapper::New(std::forward<Args>(args)...);
    if (raw == nullptr) return E_OUTOFMEMORY;
    raw->InternalAddRef();  // keeps the object alive while FinalConstruct hands itself around
    const HRESULT hr = raw->FinalConstruct();
    raw->InternalRelease();
    if (FAILED(hr)) {
        delete raw;
        return hr;
    }
    out = raw;
    return S_OK;
}

// A new object of class T that holds no module lock, as its IUnknown; null when it could not
// be made.
template <class T>
CJMComPtr<IUnknown> NewUnknownNoLock() {
    CJMComPtr<CComObjectNoLock<T>> obj;
    if (FAILED(MakeObject(obj))) return nullptr;
    return CJMComPtr<IUnknown>(obj->GetUnknown());
}

// Creates a module-locking object of class T and queries it for riid.
template <class T>
struct CComCreator {
    static HRESULT CreateInstance(void* pv, REFIID riid, void** ppv) {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        if (pv != nullptr) return CLASS_E_NOAGGREGATION;
        CJMComPtr<CComObject<T>> obj;
        const HRESULT hr = MakeObject(obj);
        if (FAILED(hr)) return hr;
        return obj->QueryInterface(riid, ppv);
    }
};

using CreatorFunc = HRESULT (*)(void* pv, REFIID riid, void** ppv);

// A class factory over one creator; LockServer holds the module.
class CComClassFactory : public CComObjectRootEx, public IClassFactory {
public:
    explicit CComClassFactory(CreatorFunc creator) : m_pfnCreateInstance(creator) {}
    FOLIO_COM_MAP(CComClassFactory, IClassFactory)

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) override;

private:
    CreatorFunc m_pfnCreateInstance;
};

// The default IDispatch slots for an IDispatch-based interface without automation.
template <class I>
class IDispatchImpl : public I {
public:
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override {
        if (pctinfo == nullptr) return E_POINTER;
        *pctinfo = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
        if (ppTInfo != nullptr) *ppTInfo = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }
};

}  // namespace com
