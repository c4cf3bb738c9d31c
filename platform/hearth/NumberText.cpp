#include "hearth/NumberText.h"

namespace Util::String {

CJMStringW UInt32ToStr(DWORD dwValue) {
    wchar_t digits[11];
    int n = static_cast<int>(sizeof(digits) / sizeof(digits[0]));
    digits[--n] = L'\0';
    do {
        digits[--n] = static_cast<wchar_t>(L'0' + dwValue % 10);
        dwValue /= 10;
    } while (dwValue != 0);
    return CJMStringW(digits + n);
}

DWORD StrToUInt32(LPCWSTR pszText) {
    if (pszText == nullptr) return 0;
    while (*pszText == L' ' || *pszText == L'\t') ++pszText;
    ULONGLONG value = 0;
    for (; *pszText >= L'0' && *pszText <= L'9'; ++pszText) {
        value = value * 10 + static_cast<ULONGLONG>(*pszText - L'0');
        if (value > 0xFFFFFFFFull) return 0xFFFFFFFF;
    }
    return static_cast<DWORD>(value);
}

}  // namespace Util::String
