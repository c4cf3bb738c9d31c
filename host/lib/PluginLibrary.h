// The plug-in library, loaded as the host loads a DLL: its five exports resolved and its
// entry point told of the attach before use and of the detach before it is closed.
#pragma once

#include <string>

#include "com/Unknown.h"
#include "win/WinTypes.h"

namespace host {

class CPluginLibrary {
public:
    using GetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, void**);
    using CanUnloadNowFn = HRESULT (*)();
    using RegisterFn = HRESULT (*)();
    using DllMainFn = BOOL (*)(HINSTANCE, DWORD, LPVOID);

    enum class LoadResult {
        Loaded,
        NotLoadable,  // no such file, not a library, or an export missing
        Refused,      // the entry point answered FALSE to the attach (it is then told of the detach)
    };

    CPluginLibrary() = default;
    // Unloads when still loaded.
    ~CPluginLibrary();
    CPluginLibrary(const CPluginLibrary&) = delete;
    CPluginLibrary& operator=(const CPluginLibrary&) = delete;

    // dlopen, resolve DllGetClassObject, DllCanUnloadNow, DllRegisterServer,
    // DllUnregisterServer and DllMain, then DllMain(DLL_PROCESS_ATTACH). On failure nothing
    // stays loaded and `error` names the path and the cause.
    LoadResult Load(const std::string& path, std::string& error);
    // DllMain(DLL_PROCESS_DETACH), then dlclose.
    void Unload();
    // DllMain(DLL_PROCESS_DETACH) without dlclose, for a library whose objects outlive it.
    void DetachWithoutClosing();
    bool IsLoaded() const { return m_handle != nullptr; }
    const std::string& Path() const { return m_path; }

    GetClassObjectFn GetClassObject() const { return m_getClassObject; }
    HRESULT CanUnloadNow() const { return m_canUnloadNow != nullptr ? m_canUnloadNow() : S_OK; }
    HRESULT RegisterServer() const { return m_registerServer != nullptr ? m_registerServer() : E_UNEXPECTED; }
    HRESULT UnregisterServer() const { return m_unregisterServer != nullptr ? m_unregisterServer() : E_UNEXPECTED; }

    // The module handle the entry point is given.
    static HINSTANCE InstanceHandle();

private:
    void Clear();

    std::string m_path;
    void* m_handle = nullptr;
    GetClassObjectFn m_getClassObject = nullptr;
    CanUnloadNowFn m_canUnloadNow = nullptr;
    RegisterFn m_registerServer = nullptr;
    RegisterFn m_unregisterServer = nullptr;
    DllMainFn m_dllMain = nullptr;
};

}  // namespace host
