// The holder of a listener adapter: the owner's member that owns one adapter reference.
#pragma once

#include <utility>

#include "com/ComObject.h"
#include "base/WeakOwner.h"

// The adapter object of a kind for owners of class Owner (no module lock).
template <template <class> class Kind, class Owner>
using CParamComObjectNoLock = com::CComObjectNoLock<Kind<Owner>>;

// The owner's member that owns one adapter reference: constructing it allocates the
// adapter, sets its owner and takes the reference. Empty only when memory ran out.
template <class Adapter>
class CComSinkPtr : public CJMComPtr<Adapter> {
public:
    using Owner = typename Adapter::OwnerType;

    explicit CComSinkPtr(Owner* pOwner) {
        if (Create()) this->p()->SetOwner(pOwner);
    }
    explicit CComSinkPtr(Folio::TWeakRef<Owner> spWeak) {
        if (Create()) this->p()->SetOwner(std::move(spWeak));
    }
    // An owner that skipped its teardown still leaves no pointer to itself behind.
    ~CComSinkPtr() { Teardown(); }
    CComSinkPtr(const CComSinkPtr&) = delete;
    CComSinkPtr& operator=(const CComSinkPtr&) = delete;

    // The teardown in its order: empty every slot; `removeFromRaiser(adapter)` unregisters
    // the adapter or takes it back from whatever holds it; clear the owner; release.
    template <class F>
    void Teardown(F&& removeFromRaiser) {
        Adapter* const pAdapter = this->p();
        if (pAdapter == nullptr) return;
        pAdapter->EmptySlots();
        std::forward<F>(removeFromRaiser)(pAdapter);
        pAdapter->ClearOwner();
        this->Release();
    }
    void Teardown() {
        Teardown([](Adapter*) {});
    }

private:
    bool Create() {
        CJMComPtr<Adapter> spAdapter;
        if (FAILED(com::MakeObject(spAdapter))) return false;
        CJMComPtr<Adapter>::operator=(std::move(spAdapter));
        return true;
    }
};
