// A library module: its lock count, its class table and what the COM entry points ask of it.
#pragma once

#include <span>

#include "com/ComObject.h"
#include "com/Export.h"
#include "base/ClassTable.h"
#include "win/WinTypes.h"

namespace Folio {

// Library id, also the application id of registration.
FOLIO_DEFINE_GUID(LIBID_FolioLib, "{8D6B5C81-D551-48F3-B252-EE917203298F}");

class CFolioModule : public com::CAtlModule {
public:
    // Over a class table: the library's own, or a test's.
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

}  // namespace Folio
