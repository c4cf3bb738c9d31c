// A small plug-in library for the loader's tests, built in variants:
//   FOLIO_TESTPLUGIN_REFUSE    the entry point refuses the attach
//   FOLIO_TESTPLUGIN_NOEXPORT  DllUnregisterServer is not exported
//   FOLIO_TESTPLUGIN_LEAK      the component keeps itself alive after its stop
#include <cstdarg>

#include "TestPluginIds.h"
#include "calyx/AVLog.h"
#include "calyx/PluginCore.h"
#include "com/ComObject.h"
#include "com/Export.h"
#include "hearth/JMCore.h"
#include "keelson/ContactUtil.h"
#include "win/WinTypes.h"

namespace {

com::CAtlModule g_module;

void Log(INT level, LPCWSTR format, ...) {
    tagLogObj record{};
    record.nLevel = level;
    record.dwTick = GetTickCount();
    record.pszFile = L"file";
    record.pszFunc = L"func";
    va_list args;
    va_start(args, format);
    JMAVLog_DoAVLogVW(&record, testplugin::kTag, format, args);
    va_end(args);
}

struct ITestService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Ping() = 0;
};

}  // namespace

FOLIO_DECLARE_IID(ITestService, "{7E1A0C52-3B41-4D8E-9F0A-1B2C3D4E5F02}");

namespace {

#ifdef FOLIO_TESTPLUGIN_LEAK
// What the library forgets to let go: a component it still holds after the host released it.
CJMComPtr<ITestService> g_keptAlive;
#endif

class CTestComponent : public com::CComObjectRootEx, public com::IDispatchImpl<IJMComponent>, public ITestService {
public:
    FOLIO_COM_MAP(CTestComponent, IJMComponent, com::Via<IDispatch, IJMComponent>, ITestService)

    HRESULT STDMETHODCALLTYPE Initialize() override {
        Log(2, L"Initialize, own account %lu", Util::Contact::GetSelfUin());
        CJMComPtr<IJMCore> core;
        if (FAILED(AVCommon::API::GetPluginCore(&core))) {
            Log(3, L"no plug-in core");
            return E_FAIL;
        }
        core->RegisterExtension(testplugin::kPoint, GUID_NULL, nullptr, static_cast<ITestService*>(this));
#ifdef FOLIO_TESTPLUGIN_LEAK
        g_keptAlive = static_cast<ITestService*>(this);
#endif
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Uninitialize() override {
        Log(2, L"Uninitialize");
        CJMComPtr<IJMCore> core;
        if (SUCCEEDED(AVCommon::API::GetPluginCore(&core)))
            core->UnregisterExtension(testplugin::kPoint, static_cast<ITestService*>(this));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Ping() override { return S_OK; }
};

HRESULT CreateComponent(void* outer, REFIID riid, void** ppv) {
    return com::CComCreator<CTestComponent>::CreateInstance(outer, riid, ppv);
}

}  // namespace

extern "C" {

FOLIO_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (!(clsid == testplugin::kComponentClass)) return CLASS_E_CLASSNOTAVAILABLE;
    CJMComPtr<com::CComObjectNoLock<com::CComClassFactory>> factory;
    const HRESULT hr = com::MakeObject(factory, &CreateComponent);
    if (FAILED(hr)) return hr;
    return factory->QueryInterface(riid, ppv);
}

FOLIO_EXPORT HRESULT DllCanUnloadNow() { return g_module.GetLockCount() == 0 ? S_OK : S_FALSE; }

FOLIO_EXPORT HRESULT DllRegisterServer() { return E_NOTIMPL; }

#ifndef FOLIO_TESTPLUGIN_NOEXPORT
FOLIO_EXPORT HRESULT DllUnregisterServer() { return E_NOTIMPL; }
#endif

FOLIO_EXPORT BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        Log(2, L"attach");
#ifdef FOLIO_TESTPLUGIN_REFUSE
        return FALSE;
#endif
    } else if (reason == DLL_PROCESS_DETACH) {
        Log(2, L"detach");
    }
    return TRUE;
}

}  // extern "C"
