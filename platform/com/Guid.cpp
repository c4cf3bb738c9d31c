#include "com/ComTypes.h"

#include <cstdio>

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
