// The reference-counted object base of the basalt library: tag_st_obj and its derived
// tag_pt_obj.
//
// A new object holds its creator's reference; Release deletes it when the last one goes.
// An object may hold a reference to another one (Attach), released when it is destroyed.
#pragma once

#include <utility>

#include "com/ComTypes.h"

struct tag_st_obj {
    tag_st_obj() = default;
    tag_st_obj(const tag_st_obj&) = delete;
    tag_st_obj& operator=(const tag_st_obj&) = delete;
    virtual ~tag_st_obj() {
        if (tag_st_obj* held = std::exchange(m_pHeld, nullptr)) held->Release();
    }

    LONG AddRef() { return __atomic_add_fetch(&m_nRef, 1, __ATOMIC_SEQ_CST); }
    LONG Release() {
        const LONG n = __atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL);
        if (n == 0) delete this;
        return n;
    }
    LONG RefCount() const { return __atomic_load_n(&m_nRef, __ATOMIC_SEQ_CST); }

    // Takes a reference to `other` and keeps it until this object goes (or the next Attach).
    void Attach(tag_st_obj* other) {
        if (other != nullptr) other->AddRef();
        if (tag_st_obj* old = std::exchange(m_pHeld, other)) old->Release();
    }
    tag_st_obj* Held() const { return m_pHeld; }

private:
    LONG m_nRef = 1;
    tag_st_obj* m_pHeld = nullptr;
};

struct tag_pt_obj : tag_st_obj {};
