// Class activation of the COM subset: classes registered by id with the contexts they can run
// in, CoCreateInstance over that table, OleRun, the per-thread initialisation count, and the
// thread's error record of the last automation call. The table lives in the shared win
// library, so the process has one, as it has one registry.
#pragma once

#include <functional>
#include <string>

#include "com/Export.h"
#include "com/Unknown.h"

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);

// S_OK for the first call of a thread, S_FALSE for the later ones; each needs CoUninitialize.
FOLIO_EXPORT HRESULT CoInitialize(void* pvReserved);
FOLIO_EXPORT void CoUninitialize();
// A new object of a registered class whose contexts meet dwClsContext, asked for riid.
// REGDB_E_CLASSNOTREG for an unknown class or one outside the contexts, CO_E_NOTINITIALIZED on
// a thread without CoInitialize.
FOLIO_EXPORT HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                                      void** ppv);
// Puts a server object into its running state; the registered class may refuse it.
FOLIO_EXPORT HRESULT OleRun(IUnknown* pUnknown);

// The error record of the calling thread's last failed automation call: its description (may
// be empty); FALSE when there is none. Taking it clears it.
FOLIO_EXPORT void SetErrorDescription(const std::wstring& description);
FOLIO_EXPORT BOOL GetErrorDescription(std::wstring* pDescription);
// The system's message text of an HRESULT; empty when the system has none.
FOLIO_EXPORT std::wstring ErrorMessageOf(HRESULT hr);

namespace com::sim {

using ClassCreator = std::function<HRESULT(REFIID riid, void** ppv)>;
using RunHook = std::function<HRESULT(IUnknown* pUnknown)>;

// Registers a class (replacing an earlier one of that id) for the contexts given; `run`, when
// given, answers OleRun for objects of the class (S_OK otherwise).
FOLIO_EXPORT void RegisterClass(REFCLSID clsid, DWORD dwContexts, ClassCreator create, RunHook run = nullptr);
FOLIO_EXPORT void UnregisterClass(REFCLSID clsid);
// The message text the system gives for a code.
FOLIO_EXPORT void SetErrorMessage(HRESULT hr, const std::wstring& message);
// CoInitialize calls not yet balanced by CoUninitialize, over all threads.
FOLIO_EXPORT int OpenComInitializations();

}  // namespace com::sim
