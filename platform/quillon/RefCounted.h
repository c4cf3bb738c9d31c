// Quillon::RefCountedThreadSafe<T>: an interlocked reference count whose last release deletes
// the T. A plain base, not a COM object: AddRef and Release may come from any thread.
#pragma once

#include <atomic>

namespace Quillon {

template <class T>
class RefCountedThreadSafe {
public:
    RefCountedThreadSafe() = default;
    RefCountedThreadSafe(const RefCountedThreadSafe&) = delete;
    RefCountedThreadSafe& operator=(const RefCountedThreadSafe&) = delete;

    void AddRef() const { m_nRefs.fetch_add(1, std::memory_order_relaxed); }
    // True when this release deleted the object.
    bool Release() const {
        if (m_nRefs.fetch_sub(1, std::memory_order_acq_rel) != 1) return false;
        delete static_cast<const T*>(this);
        return true;
    }
    bool HasOneRef() const { return m_nRefs.load(std::memory_order_acquire) == 1; }

protected:
    ~RefCountedThreadSafe() = default;

private:
    mutable std::atomic<int> m_nRefs{0};
};

}  // namespace Quillon
