#include <algorithm>
#include <cstring>
#include <cwctype>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "win/Module.h"
#include "win/RegistrySim.h"

namespace {

struct Value {
    std::wstring name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

using KeyId = std::pair<ULONG_PTR, std::wstring>;  // root, lower-case path

struct Registry {
    std::mutex mu;
    std::map<KeyId, std::vector<Value>> keys;
    std::map<DWORD, KeyId> open;  // by handle value
    DWORD nextHandle = 0x00600000;
    std::vector<win::sim::RegistryOpen> opens;
};

Registry& TheRegistry() {
    static auto* registry = new Registry;
    return *registry;
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// "A\\B\\" and "a\\b" name one key.
std::wstring KeyPath(LPCWSTR pszPath) {
    std::wstring path = Lower(pszPath != nullptr ? pszPath : L"");
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    while (!path.empty() && path.front() == L'\\') path.erase(path.begin());
    return path;
}

ULONG_PTR RootOf(HKEY h) { return reinterpret_cast<ULONG_PTR>(h); }
bool IsRoot(HKEY h) { return RootOf(h) >= 0x80000000u && RootOf(h) <= 0x80000002u; }

// The key a handle stands for: a root, or a key opened before.
bool KeyOfLocked(Registry& r, HKEY h, KeyId& out) {
    if (IsRoot(h)) {
        out = KeyId{RootOf(h), L""};
        return true;
    }
    auto it = r.open.find(static_cast<DWORD>(RootOf(h)));
    if (it == r.open.end()) return false;
    out = it->second;
    return true;
}

const std::vector<Value>* ValuesLocked(Registry& r, HKEY h) {
    KeyId id;
    if (!KeyOfLocked(r, h, id)) return nullptr;
    auto it = r.keys.find(id);
    return it != r.keys.end() ? &it->second : nullptr;
}

LSTATUS CopyData(const Value& v, DWORD* pdwType, BYTE* pData, DWORD* pcbData) {
    if (pdwType != nullptr) *pdwType = v.type;
    const DWORD needed = static_cast<DWORD>(v.data.size());
    if (pData == nullptr) {
        if (pcbData != nullptr) *pcbData = needed;
        return ERROR_SUCCESS;
    }
    if (pcbData == nullptr) return ERROR_INVALID_PARAMETER;
    if (*pcbData < needed) {
        *pcbData = needed;
        return ERROR_MORE_DATA;
    }
    if (needed != 0) std::memcpy(pData, v.data.data(), needed);
    *pcbData = needed;
    return ERROR_SUCCESS;
}

void SetValue(HKEY hRoot, const std::wstring& key, const std::wstring& name, DWORD type, std::vector<BYTE> data) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    std::vector<Value>& values = r.keys[KeyId{RootOf(hRoot), KeyPath(key.c_str())}];
    const std::wstring lower = Lower(name);
    auto it = std::find_if(values.begin(), values.end(), [&](const Value& v) { return Lower(v.name) == lower; });
    if (it == values.end()) it = values.insert(values.end(), Value{name, type, {}});
    it->type = type;
    it->data = std::move(data);
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR pszSubKey, DWORD /*ulOptions*/, REGSAM samDesired, HKEY* phkResult) {
    if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    KeyId base;
    if (!KeyOfLocked(r, hKey, base)) return ERROR_INVALID_HANDLE;
    const std::wstring sub = KeyPath(pszSubKey);
    KeyId id{base.first, base.second.empty() ? sub : (sub.empty() ? base.second : base.second + L"\\" + sub)};
    const bool found = r.keys.contains(id);
    r.opens.push_back(win::sim::RegistryOpen{reinterpret_cast<HKEY>(base.first), id.second, samDesired, found});
    if (!found) return ERROR_FILE_NOT_FOUND;
    const DWORD handle = r.nextHandle;
    r.nextHandle += 4;
    r.open[handle] = std::move(id);
    *phkResult = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(handle));
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey) {
    if (IsRoot(hKey)) return ERROR_SUCCESS;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    return r.open.erase(static_cast<DWORD>(RootOf(hKey))) != 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR pszValueName, DWORD* /*pReserved*/, DWORD* pdwType, BYTE* pData,
                         DWORD* pcbData) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    KeyId id;
    if (!KeyOfLocked(r, hKey, id)) return ERROR_INVALID_HANDLE;
    const std::vector<Value>* values = ValuesLocked(r, hKey);
    if (values == nullptr) return ERROR_FILE_NOT_FOUND;
    const std::wstring lower = Lower(pszValueName != nullptr ? pszValueName : L"");
    for (const Value& v : *values)
        if (Lower(v.name) == lower) return CopyData(v, pdwType, pData, pcbData);
    return ERROR_FILE_NOT_FOUND;
}

LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR pszValueName, DWORD* pcchValueName, DWORD* /*pReserved*/,
                      DWORD* pdwType, BYTE* pData, DWORD* pcbData) {
    if (pszValueName == nullptr || pcchValueName == nullptr) return ERROR_INVALID_PARAMETER;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    KeyId id;
    if (!KeyOfLocked(r, hKey, id)) return ERROR_INVALID_HANDLE;
    const std::vector<Value>* values = ValuesLocked(r, hKey);
    if (values == nullptr || dwIndex >= values->size()) return ERROR_NO_MORE_ITEMS;
    const Value& v = (*values)[dwIndex];
    if (*pcchValueName <= v.name.size()) return ERROR_MORE_DATA;
    std::copy(v.name.begin(), v.name.end(), pszValueName);
    pszValueName[v.name.size()] = L'\0';
    *pcchValueName = static_cast<DWORD>(v.name.size());
    return CopyData(v, pdwType, pData, pcbData);
}

namespace win::sim {

void SetRegistryString(HKEY hRoot, const std::wstring& key, const std::wstring& name, const std::wstring& text) {
    std::vector<BYTE> data((text.size() + 1) * sizeof(wchar_t));
    std::memcpy(data.data(), text.c_str(), data.size());
    SetValue(hRoot, key, name, REG_SZ, std::move(data));
}

void SetRegistryBytes(HKEY hRoot, const std::wstring& key, const std::wstring& name, DWORD dwType,
                      std::vector<BYTE> data) {
    SetValue(hRoot, key, name, dwType, std::move(data));
}

void SetRegistryDword(HKEY hRoot, const std::wstring& key, const std::wstring& name, DWORD value) {
    std::vector<BYTE> data(sizeof(DWORD));
    std::memcpy(data.data(), &value, sizeof(DWORD));
    SetValue(hRoot, key, name, REG_DWORD, std::move(data));
}

void RemoveRegistryKey(HKEY hRoot, const std::wstring& key) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    r.keys.erase(KeyId{RootOf(hRoot), KeyPath(key.c_str())});
}

void ClearRegistry() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    r.keys.clear();
    r.opens.clear();
}

std::vector<RegistryOpen> RegistryOpens() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    return r.opens;
}

int OpenRegistryKeyCount() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mu);
    return static_cast<int>(r.open.size());
}

}  // namespace win::sim
