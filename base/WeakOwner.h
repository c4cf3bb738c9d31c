// Weak references to an owner: a shared control record with an alive count and the owner
// pointer, which outlives the owner for as long as a holder keeps it.
#pragma once

#include <atomic>
#include <memory>

#include "com/ComTypes.h"

namespace Folio {

template <class Owner>
class TWeakControl {
public:
    explicit TWeakControl(Owner* pOwner) : m_pOwner(pOwner) {}
    TWeakControl(const TWeakControl&) = delete;
    TWeakControl& operator=(const TWeakControl&) = delete;

    // The owner while it lives, else null.
    Owner* Get() const {
        if (m_nAlive.load(std::memory_order_acquire) == 0) return nullptr;
        return m_pOwner.load(std::memory_order_acquire);
    }
    bool IsAlive() const { return Get() != nullptr; }
    // The owner is going: every holder sees it gone from now on.
    void Revoke() {
        m_nAlive.store(0, std::memory_order_release);
        m_pOwner.store(nullptr, std::memory_order_release);
    }

private:
    std::atomic<LONG> m_nAlive{1};
    std::atomic<Owner*> m_pOwner;
};

template <class Owner>
using TWeakRef = std::shared_ptr<TWeakControl<Owner>>;

// The owner's member that hands out weak references to it and revokes them when the owner
// is destroyed.
template <class Owner>
class TWeakOwner {
public:
    explicit TWeakOwner(Owner* pOwner) : m_spControl(std::make_shared<TWeakControl<Owner>>(pOwner)) {}
    ~TWeakOwner() { m_spControl->Revoke(); }
    TWeakOwner(const TWeakOwner&) = delete;
    TWeakOwner& operator=(const TWeakOwner&) = delete;

    TWeakRef<Owner> GetWeakRef() const { return m_spControl; }
    // Revokes early, before the owner's other members go.
    void Revoke() { m_spControl->Revoke(); }

private:
    TWeakRef<Owner> m_spControl;
};

}  // namespace Folio
