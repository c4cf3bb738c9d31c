#include "ConfDocLogic.h"
#include "documents/export/DocExporter.h"
#include "module/LibraryModule.h"

namespace Folio {

namespace {
// The objects the start-up code builds when the library loads, before the host asks for a
// class, and destroys in reverse at unload. Each is complete by itself, so their order does
// not matter; none calls the plug-in core, makes a window or starts a thread:
// - this module, over the class table (a constant, ready before anything is built);
// - the monitor work area (base/VirtualWorkArea.cpp), which only takes User32;
// - the device marker words of the audio and camera logic (include/ConfDeviceMarkers.h),
//   one copy in each source file that uses them;
// - the document exporter and the empty interface holders of the conference logic and the
//   screen capture, which come with the document-sharing, logic and capture code;
// - the creators of the window's seams (module/WindowObjects.cpp), two plain pointers;
// - jsoncpp's own statics, in its library.
// tests/host/LibraryLoadTest.cpp loads and unloads the library to hold this.
CFolioModule g_FolioModule{LibraryClassTable()};

// The document exporter: its job map and its adapters, nothing asked of the host until a job
// comes; at unload it erases its timers and calls and forgets its jobs.
DocExport::CDocExporter g_DocExporter{DocExport::CDocExporter::kProcessWide};

struct CWindowSeams {
    CWindowSeams() { InstallWindowSeams(); }
} g_WindowSeams;

// At unload a presentation program kept started in advance is let go.
struct CPrestartEnd {
    CPrestartEnd() = default;
    CPrestartEnd(const CPrestartEnd&) = delete;
    CPrestartEnd& operator=(const CPrestartEnd&) = delete;
    ~CPrestartEnd() { MicrosoftOfficeLibrary::Powerpoint::EndPrestart(); }
} g_PrestartEnd;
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
