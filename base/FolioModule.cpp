#include "base/FolioModule.h"

namespace Folio {

namespace {

// Switches the calling thread to the system's default locale for its scope.
class CSystemLocaleScope {
public:
    CSystemLocaleScope() : m_lcidSaved(GetThreadLocale()) { SetThreadLocale(GetSystemDefaultLCID()); }
    ~CSystemLocaleScope() { SetThreadLocale(m_lcidSaved); }
    CSystemLocaleScope(const CSystemLocaleScope&) = delete;
    CSystemLocaleScope& operator=(const CSystemLocaleScope&) = delete;

private:
    LCID m_lcidSaved;
};

}  // namespace

CFolioModule::CFolioModule(std::span<CClassTableEntry> classTable)
    : m_classTable(classTable, m_csStaticDataInitAndTypeInfo) {
    if (!m_bInitFailed) m_classTable.Init();
}

CFolioModule::~CFolioModule() {
    if (!m_bInitFailed) m_classTable.Term();
}

HRESULT CFolioModule::DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    // Without its critical section the module cannot guard the factory cache.
    if (m_bInitFailed) return E_UNEXPECTED;
    return m_classTable.GetClassObject(rclsid, riid, ppv);
}

HRESULT CFolioModule::DllCanUnloadNow() { return GetLockCount() == 0 ? S_OK : S_FALSE; }

HRESULT CFolioModule::DllRegisterServer(BOOL) {
    CSystemLocaleScope locale;
    return UpdateRegistry(TRUE);
}

HRESULT CFolioModule::DllUnregisterServer(BOOL) {
    CSystemLocaleScope locale;
    return UpdateRegistry(FALSE);
}

HRESULT CFolioModule::UpdateRegistry(BOOL bRegister) {
    // No type library to register either: the module's script decides first.
    const HRESULT hr = UpdateRegistryAppId(bRegister);
    if (FAILED(hr)) return hr;
    return m_classTable.UpdateRegistry(bRegister);
}

HRESULT CFolioModule::UpdateRegistryAppId(BOOL) { return HRESULT_ERROR_RESOURCE_TYPE_NOT_FOUND; }

BOOL CFolioModule::DllMain(DWORD dwReason, LPVOID) {
    if (dwReason == DLL_PROCESS_ATTACH && m_bInitFailed) return FALSE;
    return TRUE;
}

}  // namespace Folio
