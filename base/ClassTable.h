// The class table: which class id the library creates, and through which creator.
//
// Entries are searched in table order and the first entry with the requested class id
// decides. Each entry caches its class factory, created on the first request under the
// module's critical section and kept until the module goes.
#pragma once

#include <atomic>
#include <span>

#include "com/ComObject.h"
#include "win/WinTypes.h"

namespace Folio {

// Makes the class factory of an entry over its creator (one new reference in *ppv).
using ClassObjectFunc = HRESULT (*)(com::CreatorFunc creator, REFIID riid, void** ppv);

struct CClassTableEntry {
    const CLSID* pclsid;                          // null: an empty entry, skipped
    HRESULT (*pfnUpdateRegistry)(BOOL bRegister);
    ClassObjectFunc pfnGetClassObject;
    com::CreatorFunc pfnCreateInstance;
    std::atomic<IUnknown*> pCF;                   // the cached class factory
    LPCWSTR (*pfnGetObjectDescription)();
    const void* (*pfnGetCategoryMap)();
    void (*pfnObjectMain)(bool bStarting);
};

// What every entry of this library has: no registry script of its own, no description,
// no category map, nothing to do at start or end.
HRESULT NoClassRegistry(BOOL bRegister);
LPCWSTR NoObjectDescription();
const void* NoCategoryMap();
void NoObjectMain(bool bStarting);
// The class factory every entry caches: holds the creator; LockServer holds the module.
HRESULT CreateClassFactory(com::CreatorFunc creator, REFIID riid, void** ppv);

// An entry for a class whose objects are made by `creator` (com::CComCreator<T>::CreateInstance
// for a plain class; a class that may be aggregated passes its own creator).
#define FOLIO_CLASS_ENTRY_CREATOR(clsid, creator)                                                        \
    {                                                                                                    \
        &(clsid), &::Folio::NoClassRegistry, &::Folio::CreateClassFactory, (creator), {nullptr},           \
            &::Folio::NoObjectDescription, &::Folio::NoCategoryMap, &::Folio::NoObjectMain                 \
    }
// An entry for class `Class`, created as a module-locking object that refuses aggregation.
#define FOLIO_CLASS_ENTRY(clsid, Class) FOLIO_CLASS_ENTRY_CREATOR(clsid, &::com::CComCreator<Class>::CreateInstance)
// An empty entry (skipped by the look-up).
#define FOLIO_CLASS_ENTRY_NONE                                                                           \
    { nullptr, nullptr, nullptr, nullptr, {nullptr}, nullptr, nullptr, nullptr }

// The look-up over one table, guarded by a critical section that the caller owns.
class CClassTable {
public:
    CClassTable(std::span<CClassTableEntry> entries, CRITICAL_SECTION& cs) : m_entries(entries), m_cs(cs) {}

    // E_POINTER for a null ppv (otherwise cleared first); CLASS_E_CLASSNOTAVAILABLE when no
    // entry has the class id; else the cached factory's answer for riid.
    HRESULT GetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);
    // Registration of every entry, in table order; the first failure stops it.
    HRESULT UpdateRegistry(BOOL bRegister);
    // Each entry's start hook.
    void Init();
    // Each entry's end hook, then the cached factories are released.
    void Term();

    std::span<CClassTableEntry> Entries() const { return m_entries; }

private:
    std::span<CClassTableEntry> m_entries;
    CRITICAL_SECTION& m_cs;
};

}  // namespace Folio
