#include "module/LibraryModule.h"

namespace Folio {

namespace {
CFolioModule g_FolioModule{LibraryClassTable()};
}  // namespace

CFolioModule& Module() { return g_FolioModule; }

}  // namespace Folio

HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    return Folio::Module().DllGetClassObject(rclsid, riid, ppv);
}

HRESULT DllCanUnloadNow() { return Folio::Module().DllCanUnloadNow(); }

HRESULT DllRegisterServer() { return Folio::Module().DllRegisterServer(TRUE); }

HRESULT DllUnregisterServer() { return Folio::Module().DllUnregisterServer(TRUE); }

BOOL DllMain(HINSTANCE, DWORD dwReason, LPVOID lpReserved) { return Folio::Module().DllMain(dwReason, lpReserved); }
