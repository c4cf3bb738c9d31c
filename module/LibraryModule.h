// The library's one module over its class table, and the entry points the host calls.
#pragma once

#include <span>

#include "base/FolioModule.h"

namespace Folio {

// The library's class table: every class it creates, in the order of the subsystems.
std::span<CClassTableEntry> LibraryClassTable();

// The one module of the library, built by the start-up code.
CFolioModule& Module();

// Sets the creators of the window's seams (node managers, window objects); plain pointers.
void InstallWindowSeams();

}  // namespace Folio

extern "C" {
FOLIO_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);
FOLIO_EXPORT HRESULT DllCanUnloadNow();
FOLIO_EXPORT HRESULT DllRegisterServer();
FOLIO_EXPORT HRESULT DllUnregisterServer();
// Called by the loader after the library is mapped, as the platform's loader does.
FOLIO_EXPORT BOOL DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);
}
