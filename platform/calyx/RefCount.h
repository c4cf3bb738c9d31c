// The audio/video library's reference-counted object base: CRefCount, its thread-safe
// CRefCountSafe and the record base bi_object.
//
// A new object holds one reference, its creator's; Release deletes the object when the
// last reference goes. Objects are not copied: a record copies another's fields instead.
#pragma once

#include <cstring>

#include "com/ComTypes.h"

class CRefCount {
public:
    CRefCount() = default;
    CRefCount(const CRefCount&) = delete;
    CRefCount& operator=(const CRefCount&) = delete;
    virtual ~CRefCount() = default;

    virtual LONG AddRef() { return ++m_nRef; }
    virtual LONG Release() {
        const LONG n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    LONG RefCount() const { return __atomic_load_n(&m_nRef, __ATOMIC_SEQ_CST); }

protected:
    LONG m_nRef = 1;
};

class CRefCountSafe : public CRefCount {
public:
    LONG AddRef() override { return __atomic_add_fetch(&m_nRef, 1, __ATOMIC_SEQ_CST); }
    LONG Release() override {
        const LONG n = __atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL);
        if (n == 0) delete this;
        return n;
    }
};

class bi_object : public CRefCountSafe {
public:
    // The object itself.
    virtual bi_object* GetObject() { return this; }
    virtual bool IsObject() const { return true; }
    // Compares `typeName` with "bi_object": 0 for a match, and 0 for a null name too.
    virtual int CompareType(const char* typeName) const {
        return typeName == nullptr ? 0 : std::strcmp(typeName, "bi_object");
    }
    virtual bool IsSerializable() const { return false; }
};
