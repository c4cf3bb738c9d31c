// Listener adapters: small COM objects that implement one host listener interface and
// forward each callback to one bound member function of their owner.
//
// An adapter answers E_NOTIMPL for a callback its owner did not bind and E_UNEXPECTED
// (0x8000FFFF) once its owner is gone, so a raiser that still holds it after the owner's
// teardown touches nothing freed. The owner is held as a plain pointer (cleared at
// teardown) or as a weak reference (TWeakRef, which also sees the owner's destruction).
// Adapters hold no module lock.
//
// A new kind is a few lines, one per callback in the interface's slot order (parameters
// as declared, then the names passed on):
//
//     FOLIO_ADAPTER_KIND(CJMTimerCallback, IJMTimerCallback, ::Folio::EAdapterLock::None) {
//     public:
//         FOLIO_ADAPTER_CALLBACK(OnTimer, (DWORD dwTimerId), (dwTimerId))
//     };
//     FOLIO_ADAPTER_PTR(CJMTimerCallback);
//
// and its owner:
//
//     CJMTimerCallbackPtr<CConfService> m_spTimer{this};      // or {m_weakThis.GetWeakRef()}
//     ...
//     m_spTimer->BindOnTimer(&CConfService::OnTimer);
//     JMTimer::SetInterval(500, m_spTimer, 1);               // handed to the raiser
//     ...
//     m_spTimer.Teardown([](auto* cb) { JMTimer::EraseTimerCallback(cb); });
//
// A kind that must do something before forwarding declares its slots with
// FOLIO_ADAPTER_SLOT and writes the override itself, ending in
// `return this->Call(m_slotName)(args...);`.
//
// EAdapterLock::Serialised kinds (results that may arrive on another thread) test for the
// owner once without the lock, then repeat the whole dispatch inside the adapter's
// critical section, so the owner's method runs while it is held; binding, emptying the
// slots and clearing the owner take the same section, so once the owner's teardown has
// cleared the owner no call is running into it.
#pragma once

#include <atomic>
#include <type_traits>
#include <utility>

#include "base/FolioWide.h"
#include "com/ComObject.h"
#include "base/AdapterSlot.h"
#include "base/ComSinkPtr.h"
#include "base/WeakOwner.h"
#include "hearth/JMCore.h"
#include "win/WinTypes.h"

namespace Folio {

enum class EAdapterLock { None, Serialised };

// The base of every adapter kind over interface I for owners of class Owner.
template <class Owner, class I, EAdapterLock kLock>
class TListenerAdapter : public com::CComObjectRootEx, public I, public IJMMethodInfo, public CAdapterCore {
public:
    using OwnerType = Owner;
    using Interface = I;

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        if constexpr (std::is_base_of_v<IDispatch, I>)
            return com::detail::QueryEntries<TListenerAdapter, I, IJMMethodInfo, com::Via<IDispatch, I>>(this, riid,
                                                                                                         ppv);
        else
            return com::detail::QueryEntries<TListenerAdapter, I, IJMMethodInfo>(this, riid, ppv);
    }
    IUnknown* GetUnknown() { return static_cast<IUnknown*>(static_cast<I*>(this)); }
    I* GetInterface() { return this; }

    // The owner, as a plain pointer or as a weak reference; set by the holder before the
    // adapter is handed out.
    void SetOwner(Owner* pOwner) {
        CGuard guard(*this);
        m_pOwner.store(pOwner, std::memory_order_release);
    }
    void SetOwner(TWeakRef<Owner> spWeak) {
        CGuard guard(*this);
        m_spWeak = std::move(spWeak);
        m_bWeakCleared.store(false, std::memory_order_release);
    }
    // Teardown: the owner is gone for this adapter from now on.
    void ClearOwner() {
        CGuard guard(*this);
        m_pOwner.store(nullptr, std::memory_order_release);
        m_bWeakCleared.store(true, std::memory_order_release);
    }
    bool HasOwner() const { return CurrentOwner() != nullptr; }

    // Teardown: every slot empty.
    void EmptySlots() {
        CGuard guard(*this);
        EmptySlotsLocked();
    }

    // TRUE when the callback of that name has a bound method.
    BOOL STDMETHODCALLTYPE IsMethodBound(LPCWSTR pszMethod) override {
        CGuard guard(*this);
        return IsSlotBoundLocked(pszMethod);
    }

protected:
    TListenerAdapter() : CAdapterCore(kLock == EAdapterLock::Serialised) {}

    template <class Sig, class Method>
    bool BindSlot(TAdapterSlot<Owner, Sig>& slot, Method pfn) {
        CGuard guard(*this);
        slot.Bind(CurrentOwner(), pfn);
        return slot.IsBound();
    }

    template <class Sig>
    HRESULT Dispatch(TAdapterSlot<Owner, Sig>& slot, auto&&... args) {
        if (!HasOwner()) return E_UNEXPECTED;
        CGuard guard(*this);
        if (!HasOwner()) return E_UNEXPECTED;
        if (!slot.IsBound()) return E_NOTIMPL;
        return slot.Invoke(std::forward<decltype(args)>(args)...);
    }

    // `this->Call(m_slotName)(args...)`: dispatch of one callback.
    template <class Sig>
    auto Call(TAdapterSlot<Owner, Sig>& slot) {
        return [this, &slot](auto&&... args) { return this->Dispatch(slot, std::forward<decltype(args)>(args)...); };
    }

private:
    Owner* CurrentOwner() const {
        if (Owner* p = m_pOwner.load(std::memory_order_acquire)) return p;
        if (m_spWeak && !m_bWeakCleared.load(std::memory_order_acquire)) return m_spWeak->Get();
        return nullptr;
    }

    std::atomic<Owner*> m_pOwner{nullptr};
    TWeakRef<Owner> m_spWeak;
    std::atomic<bool> m_bWeakCleared{false};
};

}  // namespace Folio

// Opens the declaration of an adapter kind `Kind` over interface `Interface`.
#define FOLIO_ADAPTER_KIND(Kind, Interface, lock) \
    template <class Owner>                        \
    class Kind : public ::Folio::TListenerAdapter<Owner, Interface, lock>

// Declares the holder `KindPtr<Owner>` of a kind.
#define FOLIO_ADAPTER_PTR(Kind) \
    template <class Owner>      \
    using Kind##Ptr = CComSinkPtr<CParamComObjectNoLock<Kind, Owner>>

// One callback's slot `m_slotName` and its binding operation `BindName(&Owner::Method)`;
// a new binding replaces the earlier one.
#define FOLIO_ADAPTER_SLOT(Name, Params)                                                      \
public:                                                                                       \
    template <class C>                                                                        \
    bool Bind##Name(HRESULT (C::*pfn) Params) {                                               \
        return this->BindSlot(m_slot##Name, pfn);                                             \
    }                                                                                         \
                                                                                              \
protected:                                                                                    \
    ::Folio::TAdapterSlot<Owner, HRESULT Params> m_slot##Name{*this, FOLIO_WIDE(#Name)};      \
                                                                                              \
public:

// One callback that forwards straight to its bound method.
#define FOLIO_ADAPTER_CALLBACK(Name, Params, Args) \
    FOLIO_ADAPTER_SLOT(Name, Params)               \
    HRESULT STDMETHODCALLTYPE Name Params override { return this->Call(m_slot##Name) Args; }
