#include "win/Keyboard.h"

#include <cwchar>
#include <mutex>
#include <set>

namespace {

struct KeyWorld {
    std::mutex mu;
    std::set<int> down;
};
KeyWorld& Keys() {
    static auto* world = new KeyWorld;
    return *world;
}

}  // namespace

SHORT GetKeyState(int nVirtKey) {
    std::lock_guard<std::mutex> guard(Keys().mu);
    return Keys().down.count(nVirtKey) != 0 ? static_cast<SHORT>(0x8000) : static_cast<SHORT>(0);
}

DWORD GetLongPathNameW(LPCWSTR pszShort, LPWSTR pszLong, DWORD dwChars) {
    if (pszShort == nullptr || *pszShort == L'\0') return 0;
    const std::size_t len = std::wcslen(pszShort);
    if (pszLong == nullptr || len + 1 > dwChars) return static_cast<DWORD>(len + 1);
    std::wmemcpy(pszLong, pszShort, len + 1);
    return static_cast<DWORD>(len);
}

namespace win::sim {

void SetKeyDown(int nVirtKey, bool bDown) {
    std::lock_guard<std::mutex> guard(Keys().mu);
    if (bDown)
        Keys().down.insert(nVirtKey);
    else
        Keys().down.erase(nVirtKey);
}

void ReleaseAllKeys() {
    std::lock_guard<std::mutex> guard(Keys().mu);
    Keys().down.clear();
}

}  // namespace win::sim
