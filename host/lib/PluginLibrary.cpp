/*
 * Loads a plug-in shared library and drives its life cycle: open, resolve the exports, announce
 * the attach, and later announce the detach and close. The function pointers lead into the mapped
 * library, so they are cleared together with the handle, and a null handle means that nothing is
 * loaded.
 */
#include "PluginLibrary.h"

#include <dlfcn.h>

#include <cstring>

namespace host {

namespace {

template <class Fn>
bool Resolve(void* handle, const char* name, Fn& out, const std::string& path, std::string& error) {
    // Drops any pending loader error; failure is then judged by the null address alone.
    dlerror();
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        error = path + ": the library does not export " + name;
        return false;
    }
    static_assert(sizeof out == sizeof symbol);
    std::memcpy(&out, &symbol, sizeof out);  // an object pointer from dlsym into a function pointer
    return true;
}

}  // namespace

CPluginLibrary::~CPluginLibrary() { Unload(); }

HINSTANCE CPluginLibrary::InstanceHandle() {
    // A fixed 32-bit handle value, as every handle of the emulated platform.
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x10000000u));
}

CPluginLibrary::LoadResult CPluginLibrary::Load(const std::string& path, std::string& error) {
    Unload();
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps the library's symbols out of the lookup of libraries loaded later.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        error = path + ": cannot load the library: " + (why != nullptr ? why : "unknown error");
        return LoadResult::NotLoadable;
    }
    m_handle = handle;
    m_path = path;
    if (!Resolve(handle, "DllGetClassObject", m_getClassObject, path, error) ||
        !Resolve(handle, "DllCanUnloadNow", m_canUnloadNow, path, error) ||
        !Resolve(handle, "DllRegisterServer", m_registerServer, path, error) ||
        !Resolve(handle, "DllUnregisterServer", m_unregisterServer, path, error) ||
        !Resolve(handle, "DllMain", m_dllMain, path, error)) {
        // The entry point has not been called yet, so there is no detach to announce.
        dlclose(handle);
        Clear();
        return LoadResult::NotLoadable;
    }
    if (!m_dllMain(InstanceHandle(), DLL_PROCESS_ATTACH, nullptr)) {
        error = path + ": DllMain refused DLL_PROCESS_ATTACH (the library failed to initialise)";
        // As the platform's loader does: the refused library is told of the detach, then closed.
        m_dllMain(InstanceHandle(), DLL_PROCESS_DETACH, nullptr);
        dlclose(handle);
        Clear();
        return LoadResult::Refused;
    }
    return LoadResult::Loaded;
}

void CPluginLibrary::Unload() {
    if (m_handle == nullptr) return;
    // Must come before dlclose, which may unmap the code this pointer leads to.
    m_dllMain(InstanceHandle(), DLL_PROCESS_DETACH, nullptr);
    dlclose(m_handle);
    Clear();
}

void CPluginLibrary::DetachWithoutClosing() {
    if (m_handle == nullptr) return;
    m_dllMain(InstanceHandle(), DLL_PROCESS_DETACH, nullptr);
    // Dropping the handle keeps the destructor from closing the library, so its code stays mapped
    // for objects still alive.
    Clear();
}

void CPluginLibrary::Clear() {
    m_handle = nullptr;
    m_path.clear();
    m_getClassObject = nullptr;
    m_canUnloadNow = nullptr;
    m_registerServer = nullptr;
    m_unregisterServer = nullptr;
    m_dllMain = nullptr;
}

}  // namespace host
