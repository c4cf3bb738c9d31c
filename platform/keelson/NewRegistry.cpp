#include "keelson/NewRegistry.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "keelson/BagCopy.h"
#include "keelson/ReportSim.h"

namespace {

using EntryKey = std::pair<std::wstring, DWORD>;

std::mutex g_lock;
std::map<EntryKey, CJMComPtr<IJMData>> g_entries;
bool g_writesFail = false;

}  // namespace

namespace NewRegistry {

BOOL GetRegistryData(IJMCore* pCore, LPCWSTR pszName, DWORD dwType, IJMData** ppData) {
    if (pCore == nullptr || pszName == nullptr || ppData == nullptr) return FALSE;
    CJMComPtr<IJMData> stored;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        auto it = g_entries.find({pszName, dwType});
        if (it == g_entries.end()) return FALSE;
        stored = it->second;
    }
    CJMComPtr<IJMData> copy = keelson::CopyBag(stored);
    if (!copy) return FALSE;
    *ppData = copy.Detach();
    return TRUE;
}

BOOL SetRegistryData(IJMCore* pCore, LPCWSTR pszName, DWORD dwType, IJMData* pData) {
    if (pCore == nullptr || pszName == nullptr || pData == nullptr) return FALSE;
    CJMComPtr<IJMData> copy = keelson::CopyBag(pData);
    if (!copy) return FALSE;
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_writesFail) return FALSE;
    // The entry replaced is released after the lock, with `copy`'s old value.
    g_entries[{pszName, dwType}].Swap(copy);
    return TRUE;
}

}  // namespace NewRegistry

namespace keelson::sim {

CJMComPtr<IJMData> RegistryEntry(LPCWSTR pszName, DWORD dwType) {
    if (pszName == nullptr) return nullptr;
    CJMComPtr<IJMData> stored;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        auto it = g_entries.find({pszName, dwType});
        if (it != g_entries.end()) stored = it->second;
    }
    return keelson::CopyBag(stored);
}

void SetRegistryWritesFail(bool fail) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_writesFail = fail;
}

void ClearRegistry() {
    std::map<EntryKey, CJMComPtr<IJMData>> gone;
    std::lock_guard<std::mutex> guard(g_lock);
    gone.swap(g_entries);
    g_writesFail = false;
}

}  // namespace keelson::sim
