#include "core/ClassTable.h"

#include "core/ConfChoresMgr.h"
#include "core/ConfRoomInfo.h"
#include "core/ConfService.h"
#include "core/ConfSession.h"

namespace Folio {

HRESULT NoClassRegistry(BOOL) { return S_OK; }
LPCWSTR NoObjectDescription() { return L""; }
const void* NoCategoryMap() { return nullptr; }
void NoObjectMain(bool) {}

HRESULT CreateClassFactory(com::CreatorFunc creator, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    CJMComPtr<com::CComObjectNoLock<com::CComClassFactory>> factory;
    const HRESULT hr = com::MakeObject(factory, creator);
    if (FAILED(hr)) return hr;
    return factory->QueryInterface(riid, ppv);
}

HRESULT CClassTable::GetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    for (CClassTableEntry& entry : m_entries) {
        if (entry.pclsid == nullptr || !(*entry.pclsid == rclsid)) continue;
        IUnknown* factory = entry.pCF.load(std::memory_order_acquire);
        if (factory == nullptr) {
            HRESULT hr = S_OK;
            EnterCriticalSection(&m_cs);
            factory = entry.pCF.load(std::memory_order_relaxed);
            if (factory == nullptr) {
                hr = entry.pfnGetClassObject(entry.pfnCreateInstance, com::IidOf<IUnknown>(),
                                             reinterpret_cast<void**>(&factory));
                if (SUCCEEDED(hr) && factory != nullptr) entry.pCF.store(factory, std::memory_order_release);
            }
            LeaveCriticalSection(&m_cs);
            if (FAILED(hr)) return hr;
            if (factory == nullptr) return E_UNEXPECTED;
        }
        return factory->QueryInterface(riid, ppv);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CClassTable::UpdateRegistry(BOOL bRegister) {
    for (CClassTableEntry& entry : m_entries) {
        if (entry.pclsid == nullptr || entry.pfnUpdateRegistry == nullptr) continue;
        const HRESULT hr = entry.pfnUpdateRegistry(bRegister);
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}

void CClassTable::Init() {
    for (CClassTableEntry& entry : m_entries)
        if (entry.pclsid != nullptr && entry.pfnObjectMain != nullptr) entry.pfnObjectMain(true);
}

void CClassTable::Term() {
    for (CClassTableEntry& entry : m_entries) {
        if (entry.pclsid == nullptr) continue;
        if (entry.pfnObjectMain != nullptr) entry.pfnObjectMain(false);
        if (IUnknown* factory = entry.pCF.exchange(nullptr, std::memory_order_acq_rel)) factory->Release();
    }
}

namespace {

// The table in the order of the subsystems: the module, signalling, chat-window entries,
// conference logic, window and panels, screen sharing, documents. It grows as the classes
// arrive, one FOLIO_CLASS_ENTRY line per class in its place; where two classes share a
// class id the first line wins. A class that may be aggregated gets
// FOLIO_CLASS_ENTRY_CREATOR with its own creator.
CClassTableEntry g_classTable[] = {
    FOLIO_CLASS_ENTRY(CLSID_ConfRoomInfo, CConfRoomInfo),
    FOLIO_CLASS_ENTRY(CLSID_ConfSession, CConfSession),
    FOLIO_CLASS_ENTRY(CLSID_ConfService, CConfService),
    FOLIO_CLASS_ENTRY(CLSID_ConfChoresMgr, CConfChoresMgr),
    FOLIO_CLASS_ENTRY_NONE,
};

}  // namespace

std::span<CClassTableEntry> LibraryClassTable() { return g_classTable; }

}  // namespace Folio
