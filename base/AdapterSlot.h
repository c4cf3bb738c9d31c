// The slots of a listener adapter: one per callback, each empty or holding a bound method,
// and the owner-independent part of every adapter that lists them and holds its lock.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "com/ComTypes.h"
#include "win/WinTypes.h"

namespace Folio {

class CAdapterSlotBase;

// The part of every adapter that does not depend on the owner: its slots and its lock.
class CAdapterCore {
public:
    CAdapterCore(const CAdapterCore&) = delete;
    CAdapterCore& operator=(const CAdapterCore&) = delete;

protected:
    explicit CAdapterCore(bool bLocks);
    ~CAdapterCore();

    class CGuard {
    public:
        explicit CGuard(CAdapterCore& core) : m_pcs(core.m_bLocks ? &core.m_cs : nullptr) {
            if (m_pcs != nullptr) EnterCriticalSection(m_pcs);
        }
        ~CGuard() {
            if (m_pcs != nullptr) LeaveCriticalSection(m_pcs);
        }
        CGuard(const CGuard&) = delete;
        CGuard& operator=(const CGuard&) = delete;

    private:
        CRITICAL_SECTION* m_pcs;
    };

    void EmptySlotsLocked();
    BOOL IsSlotBoundLocked(LPCWSTR pszMethod) const;

private:
    friend class CAdapterSlotBase;

    const bool m_bLocks;
    CRITICAL_SECTION m_cs{};
    CAdapterSlotBase* m_pFirstSlot = nullptr;
};

// One callback's slot: its method name and whether it holds a bound method.
class CAdapterSlotBase {
public:
    CAdapterSlotBase(CAdapterCore& core, LPCWSTR pszName) : m_pszName(pszName), m_pNext(core.m_pFirstSlot) {
        core.m_pFirstSlot = this;
    }
    CAdapterSlotBase(const CAdapterSlotBase&) = delete;
    CAdapterSlotBase& operator=(const CAdapterSlotBase&) = delete;

    LPCWSTR Name() const { return m_pszName; }
    bool IsBound() const { return m_bBound; }
    void Empty() { m_bBound = false; }

protected:
    bool m_bBound = false;

private:
    friend class CAdapterCore;
    LPCWSTR m_pszName;
    CAdapterSlotBase* m_pNext;
};

// The bound-method record of one slot: the owner as it was at binding, already adjusted
// to the class that declares the member function, and that member function.
template <class Owner, class Sig>
class TAdapterSlot;

template <class Owner, class... Args>
class TAdapterSlot<Owner, HRESULT(Args...)> : public CAdapterSlotBase {
public:
    using CAdapterSlotBase::CAdapterSlotBase;

    template <class C>
    void Bind(Owner* pOwner, HRESULT (C::*pfn)(Args...)) {
        static_assert(std::is_base_of_v<C, Owner>, "bind a member function of the owner");
        using Method = HRESULT (C::*)(Args...);
        static_assert(sizeof(Method) <= sizeof(m_method), "member function pointer too large");
        m_bBound = false;
        if (pOwner == nullptr || pfn == nullptr) return;
        m_pTarget = static_cast<C*>(pOwner);
        std::memcpy(m_method, &pfn, sizeof(Method));
        m_pfnInvoke = [](void* pTarget, const unsigned char* method, Args... args) -> HRESULT {
            Method pfnMethod;
            std::memcpy(&pfnMethod, method, sizeof(Method));
            return (static_cast<C*>(pTarget)->*pfnMethod)(args...);
        };
        m_bBound = true;
    }
    template <class... P>
    HRESULT Invoke(P&&... args) const {
        // Copied first: the method may rebind this very slot.
        unsigned char method[sizeof(m_method)];
        std::memcpy(method, m_method, sizeof(m_method));
        return m_pfnInvoke(m_pTarget, method, std::forward<P>(args)...);
    }

private:
    void* m_pTarget = nullptr;
    HRESULT (*m_pfnInvoke)(void*, const unsigned char*, Args...) = nullptr;
    alignas(std::max_align_t) unsigned char m_method[2 * sizeof(void*)] = {};
};

}  // namespace Folio
