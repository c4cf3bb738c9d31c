// The library's module: its lock count, the class table and the COM entry points.
#pragma once

#include <span>

#include "com/ComObject.h"
#include "com/Export.h"
#include "core/ClassTable.h"
#include "win/WinTypes.h"

namespace Folio {

// Library id, also the application id of registration.
FOLIO_DEFINE_GUID(LIBID_FolioLib, "{8D6B5C81-D551-48F3-B252-EE917203298F}");

class CFolioModule : public com::CAtlModule {
public:
    // Over the library's class table.
    CFolioModule();
    // Over another table (tests).
    explicit CFolioModule(std::span<CClassTableEntry> classTable);
    ~CFolioModule() override;

    static const GUID& GetLibraryId() { return LIBID_FolioLib; }

    HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);
    // S_OK when nothing holds the module, S_FALSE otherwise.
    HRESULT DllCanUnloadNow();
    HRESULT DllRegisterServer(BOOL bRegTypeLib = TRUE);
    HRESULT DllUnregisterServer(BOOL bUnRegTypeLib = TRUE);
    // FALSE on process attach when the module could not initialise; TRUE otherwise.
    BOOL DllMain(DWORD dwReason, LPVOID lpReserved);

protected:
    // The module's own registry script (its application id); the library carries none.
    virtual HRESULT UpdateRegistryAppId(BOOL bRegister);

private:
    HRESULT UpdateRegistry(BOOL bRegister);

    CClassTable m_classTable;
};

// The one module of the library, built by the start-up code.
CFolioModule& Module();

}  // namespace Folio

extern "C" {
FOLIO_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);
FOLIO_EXPORT HRESULT DllCanUnloadNow();
FOLIO_EXPORT HRESULT DllRegisterServer();
FOLIO_EXPORT HRESULT DllUnregisterServer();
// Called by the loader after the library is mapped, as the platform's loader does.
FOLIO_EXPORT BOOL DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);
}
