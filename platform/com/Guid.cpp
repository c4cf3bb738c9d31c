#include "com/ComTypes.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>

namespace com {

std::string FormatGuidA(const GUID& g) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2,
                  g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                  g.Data4[7]);
    return buf;
}

std::wstring FormatGuid(const GUID& g) {
    const std::string a = FormatGuidA(g);
    return std::wstring(a.begin(), a.end());
}

bool ParseGuid(const std::wstring& text, GUID& out) { return ParseGuid(std::wstring_view(text), out); }
bool ParseGuid(const std::string& text, GUID& out) { return ParseGuid(std::string_view(text), out); }

}  // namespace com

HRESULT com::CoCreateGuid(GUID* pGuid) {
    if (pGuid == nullptr) return E_POINTER;
    static std::mutex s_mu;
    static std::mt19937_64 s_engine{std::random_device{}()};
    std::uint64_t high = 0, low = 0;
    {
        std::lock_guard<std::mutex> lock(s_mu);
        high = s_engine();
        low = s_engine();
    }
    pGuid->Data1 = static_cast<DWORD>(high >> 32);
    pGuid->Data2 = static_cast<WORD>(high >> 16);
    pGuid->Data3 = static_cast<WORD>((high & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i) pGuid->Data4[i] = static_cast<BYTE>(low >> (56 - 8 * i));
    pGuid->Data4[0] = static_cast<BYTE>((pGuid->Data4[0] & 0x3F) | 0x80);
    return S_OK;
}
