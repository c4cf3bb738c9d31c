// The user's settings store by sections.
#include <map>
#include <mutex>
#include <utility>

#include "com/ComObject.h"
#include "keelson/SettingServiceSim.h"
#include "keelson/UserSettings.h"

namespace {

struct SettingWorld {
    std::mutex lock;
    // Keyed by section name and key together, so the same key in two sections is two values.
    std::map<std::pair<std::wstring, std::wstring>, BOOL> values;
};

SettingWorld& World() {
    static auto* world = new SettingWorld;  // never destroyed: read until the process ends
    return *world;
}

// Holds just its name and looks values up in the shared store on each call. Two objects opened
// under one name therefore see each other's writes at once, and releasing a section loses nothing.
class CSettingSection : public com::CComObjectRootEx, public IJMSettingSection {
public:
    FOLIO_COM_MAP(CSettingSection, IJMSettingSection)
    explicit CSettingSection(std::wstring name) : m_name(std::move(name)) {}

    HRESULT STDMETHODCALLTYPE GetBool(LPCWSTR pszKey, BOOL* pbValue) override {
        if (pszKey == nullptr || pbValue == nullptr) return E_POINTER;
        std::lock_guard<std::mutex> guard(World().lock);
        auto it = World().values.find({m_name, pszKey});
        // S_FALSE passes a SUCCEEDED test, so a caller can preset its default and go on without a
        // special case. With *pbValue preset to TRUE and nothing stored, it stays TRUE.
        if (it == World().values.end()) return S_FALSE;
        *pbValue = it->second;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetBool(LPCWSTR pszKey, BOOL bValue) override {
        if (pszKey == nullptr) return E_POINTER;
        std::lock_guard<std::mutex> guard(World().lock);
        // Adds the entry or overwrites it; the value is kept as given, not reduced to TRUE or
        // FALSE.
        World().values[{m_name, pszKey}] = bValue;
        return S_OK;
    }

private:
    std::wstring m_name;
};

class CSettingService : public com::CComObjectRootEx, public IJMSettingService {
public:
    FOLIO_COM_MAP(CSettingService, IJMSettingService)
    HRESULT STDMETHODCALLTYPE OpenSection(LPCWSTR pszName, DWORD, DWORD, IJMSettingSection** ppSection) override {
        if (ppSection == nullptr) return E_POINTER;
        *ppSection = nullptr;
        // The output is null by now, so a refused name leaves no stale pointer behind. Opening a
        // section writes nothing to the store; an entry first appears with SetBool or
        // SetSettingBool.
        if (pszName == nullptr || *pszName == L'\0') return E_INVALIDARG;
        CJMComPtr<com::CComObjectNoLock<CSettingSection>> spSection;
        if (FAILED(com::MakeObject(spSection, std::wstring(pszName))) || !spSection) return E_OUTOFMEMORY;
        *ppSection = spSection.Detach();
        return S_OK;
    }
};

}  // namespace

namespace keelson::sim {

// Every service made here works on the same store, so a new one also sees the values already
// written. The result is null if the object can't be made.
CJMComPtr<IUnknown> NewSettingService() {
    CJMComPtr<com::CComObjectNoLock<CSettingService>> service;
    com::MakeObject(service);
    return service ? CJMComPtr<IUnknown>(service->GetUnknown()) : CJMComPtr<IUnknown>();
}

std::optional<BOOL> SettingBool(const std::wstring& section, const std::wstring& key) {
    std::lock_guard<std::mutex> guard(World().lock);
    auto it = World().values.find({section, key});
    if (it == World().values.end()) return std::nullopt;
    return it->second;
}

void SetSettingBool(const std::wstring& section, const std::wstring& key, BOOL bValue) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().values[{section, key}] = bValue;
}

// Sections that are still open stay usable; their next GetBool answers S_FALSE until something is
// written again.
void ResetSettings() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().values.clear();
}

}  // namespace keelson::sim
