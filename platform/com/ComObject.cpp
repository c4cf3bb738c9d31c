/*
 * Keeps the process-wide module pointer that object wrappers lock, and implements the class
 * factory. The first module constructed registers itself; factories forward creation to their
 * stored function, and LockServer does nothing while no module is registered.
 */
#include "com/ComObject.h"

namespace com {

namespace {
std::atomic<CAtlModule*> g_module{nullptr};
std::atomic<bool> g_failNextSection{false};
}  // namespace

CAtlModule* AtlModule() { return g_module.load(std::memory_order_acquire); }

void SimulateCriticalSectionFailureForNextModule() { g_failNextSection = true; }

CAtlModule::CAtlModule() {
    const bool fail = g_failNextSection.exchange(false);
    // A simulated failure skips initialisation, so impl stays null and the destructor deletes no
    // section.
    if (fail || !InitializeCriticalSectionAndSpinCount(&m_csStaticDataInitAndTypeInfo, 0)) {
        m_bInitFailed = true;
    }
    // The first module of the process is the one wrappers lock.
    CAtlModule* expected = nullptr;
    g_module.compare_exchange_strong(expected, this);
}

CAtlModule::~CAtlModule() {
    if (m_csStaticDataInitAndTypeInfo.impl != nullptr) DeleteCriticalSection(&m_csStaticDataInitAndTypeInfo);
    CAtlModule* self = this;
    // Clears the pointer only if it names this module; destroying a second one leaves the first
    // registered.
    g_module.compare_exchange_strong(self, nullptr);
}

HRESULT STDMETHODCALLTYPE CComClassFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) {
    if (ppvObject == nullptr) return E_POINTER;
    *ppvObject = nullptr;
    if (m_pfnCreateInstance == nullptr) return E_UNEXPECTED;
    return m_pfnCreateInstance(pUnkOuter, riid, ppvObject);
}

HRESULT STDMETHODCALLTYPE CComClassFactory::LockServer(BOOL fLock) {
    if (CAtlModule* m = AtlModule()) {
        if (fLock)
            m->Lock();
        else
            m->Unlock();
    }
    return S_OK;
}

}  // namespace com
