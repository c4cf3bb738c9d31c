#include "win/Module.h"

#include <cwctype>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "win/Detail.h"
#include "win/DwmSim.h"
#include "win/ModuleSim.h"

namespace {

struct KnownModule {
    const wchar_t* name;  // lower case, without ".dll"
    DWORD handle;
};
constexpr KnownModule kModules[] = {{L"user32", 0x00400000}, {L"kernel32", 0x00410000}, {L"dwmapi", 0x00430000}};

// A module of the host process that the emulated machine does not have, loaded by the sim.
struct HostModule {
    std::wstring name;  // as BaseName gives it
    DWORD handle;
    std::set<WORD> cursors;
};

struct Modules {
    std::mutex mu;
    std::vector<HostModule> host;
    DWORD nextHostHandle = 0x00420000;
    std::map<DWORD, int> loads;                              // by handle value
    std::set<std::pair<std::wstring, std::string>> missing;  // (module, function)
};

Modules& TheModules() {
    static auto* modules = new Modules;
    return *modules;
}

thread_local DWORD t_lastError = 0;

// "User32.dll", "USER32", "user32.DLL" all name user32.
std::wstring BaseName(LPCWSTR pszName) {
    std::wstring name = pszName != nullptr ? pszName : L"";
    for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(c));
    if (name.size() > 4 && name.ends_with(L".dll")) name.resize(name.size() - 4);
    return name;
}

const KnownModule* Find(LPCWSTR pszName) {
    const std::wstring name = BaseName(pszName);
    if (name == L"dwmapi" && !win::detail::DwmPresent()) return nullptr;
    for (const KnownModule& m : kModules)
        if (name == m.name) return &m;
    return nullptr;
}

const KnownModule* FindByHandle(HMODULE h) {
    const ULONG_PTR v = reinterpret_cast<ULONG_PTR>(h);
    for (const KnownModule& m : kModules)
        if (v == m.handle) return &m;
    return nullptr;
}

HMODULE HandleOf(const KnownModule& m) { return reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(m.handle)); }

template <class F>
FARPROC AsProc(F* pfn) {
    return reinterpret_cast<FARPROC>(pfn);
}

// The functions a known module exports.
FARPROC Exported(const KnownModule& m, const std::string& proc) {
    const std::wstring module = m.name;
    if (module == L"user32" && win::detail::PerMonitorDpiSupported()) {
        if (proc == "LogicalToPhysicalPointForPerMonitorDPI")
            return AsProc(&win::detail::LogicalToPhysicalPointForPerMonitorDPI);
        if (proc == "SetThreadDpiAwarenessContext") return AsProc(&win::detail::SetThreadDpiAwarenessContext);
    }
    if (module == L"dwmapi") {
        if (proc == "DwmRegisterThumbnail") return AsProc(&win::detail::DwmRegisterThumbnail);
        if (proc == "DwmUnregisterThumbnail") return AsProc(&win::detail::DwmUnregisterThumbnail);
        if (proc == "DwmUpdateThumbnailProperties") return AsProc(&win::detail::DwmUpdateThumbnailProperties);
    }
    if (module == L"kernel32" && proc == "GetLogicalProcessorInformation")
        return AsProc(&win::detail::GetLogicalProcessorInformation);
    return nullptr;
}

}  // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD dwError) { t_lastError = dwError; }

HMODULE LoadLibraryW(LPCWSTR pszName) {
    const KnownModule* m = Find(pszName);
    if (m == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    Modules& mods = TheModules();
    std::lock_guard<std::mutex> lock(mods.mu);
    ++mods.loads[m->handle];
    return HandleOf(*m);
}

HMODULE GetModuleHandleW(LPCWSTR pszName) {
    const KnownModule* m = Find(pszName);
    if (m == nullptr) {
        Modules& mods = TheModules();
        std::lock_guard<std::mutex> lock(mods.mu);
        const std::wstring name = BaseName(pszName);
        for (const HostModule& h : mods.host)
            if (h.name == name) return reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(h.handle));
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return HandleOf(*m);
}

BOOL FreeLibrary(HMODULE hModule) {
    const KnownModule* m = FindByHandle(hModule);
    if (m == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Modules& mods = TheModules();
    std::lock_guard<std::mutex> lock(mods.mu);
    int& n = mods.loads[m->handle];
    if (n > 0) --n;
    return TRUE;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR pszProcName) {
    const KnownModule* m = FindByHandle(hModule);
    if (m == nullptr || pszProcName == nullptr) {
        SetLastError(m == nullptr ? ERROR_INVALID_HANDLE : ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    {
        Modules& mods = TheModules();
        std::lock_guard<std::mutex> lock(mods.mu);
        if (mods.missing.contains({m->name, pszProcName})) {
            SetLastError(ERROR_PROC_NOT_FOUND);
            return nullptr;
        }
    }
    FARPROC pfn = Exported(*m, pszProcName);
    if (pfn == nullptr) SetLastError(ERROR_PROC_NOT_FOUND);
    return pfn;
}

namespace Util::Sys {

HMODULE SafeLoadLibrary(LPCWSTR pszName) { return LoadLibraryW(pszName); }

}  // namespace Util::Sys

namespace win::detail {

bool HostModuleCursor(HMODULE hModule, WORD wId, std::wstring* pName) {
    Modules& mods = TheModules();
    std::lock_guard<std::mutex> lock(mods.mu);
    for (const HostModule& h : mods.host) {
        if (reinterpret_cast<ULONG_PTR>(hModule) != h.handle || !h.cursors.contains(wId)) continue;
        if (pName != nullptr) *pName = h.name + L".dll#" + std::to_wstring(wId);
        return true;
    }
    return false;
}

}  // namespace win::detail

namespace win::sim {

HMODULE LoadHostModule(const std::wstring& name, const std::vector<WORD>& cursorIds) {
    Modules& mods = TheModules();
    std::lock_guard<std::mutex> lock(mods.mu);
    const std::wstring base = BaseName(name.c_str());
    for (HostModule& h : mods.host) {
        if (h.name != base) continue;
        h.cursors.insert(cursorIds.begin(), cursorIds.end());
        return reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(h.handle));
    }
    mods.host.push_back(HostModule{base, mods.nextHostHandle, std::set<WORD>(cursorIds.begin(), cursorIds.end())});
    mods.nextHostHandle += 0x10000;
    return reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(mods.host.back().handle));
}

void UnloadHostModules() {
    Modules& mods = TheModules();
    std::lock_guard<std::mutex> lock(mods.mu);
    mods.host.clear();
}

void SetProcMissing(const std::wstring& module, const std::string& procName, bool missing) {
    Modules& mods = TheModules();
    std::lock_guard<std::mutex> lock(mods.mu);
    const std::pair<std::wstring, std::string> key{BaseName(module.c_str()), procName};
    if (missing)
        mods.missing.insert(key);
    else
        mods.missing.erase(key);
}

int ModuleLoadCount(const std::wstring& module) {
    const KnownModule* m = Find(module.c_str());
    if (m == nullptr) return 0;
    Modules& mods = TheModules();
    std::lock_guard<std::mutex> lock(mods.mu);
    auto it = mods.loads.find(m->handle);
    return it != mods.loads.end() ? it->second : 0;
}

void ResetModules() {
    Modules& mods = TheModules();
    std::lock_guard<std::mutex> lock(mods.mu);
    mods.missing.clear();
}

}  // namespace win::sim
