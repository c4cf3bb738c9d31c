#include "base/ClassTable.h"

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

}  // namespace Folio
