/*
 * Turns unsigned 32-bit numbers into decimal wide text and back, with one parser that clamps and
 * stops at the first non-digit and one that accepts nothing but digits.
 */
#include "hearth/NumberText.h"

namespace Util::String {

CJMStringW UInt32ToStr(DWORD dwValue) {
    // Ten digits for 4294967295 plus the terminator, filled from the end because the remainders
    // come lowest digit first.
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
        // Testing after each digit keeps value below 2^32 before the next multiplication, so the
        // 64-bit value cannot wrap however long the text is.
        if (value > 0xFFFFFFFFull) return 0xFFFFFFFF;
    }
    return static_cast<DWORD>(value);
}

BOOL TryStrToUInt32(LPCWSTR pszText, DWORD* pdwValue) {
    if (pszText == nullptr || *pszText == L'\0' || pdwValue == nullptr) return FALSE;
    ULONGLONG value = 0;
    for (const wchar_t* p = pszText; *p != L'\0'; ++p) {
        if (*p < L'0' || *p > L'9') return FALSE;
        value = value * 10 + static_cast<ULONGLONG>(*p - L'0');
        if (value > 0xFFFFFFFFull) return FALSE;
    }
    *pdwValue = static_cast<DWORD>(value);
    return TRUE;
}

}  // namespace Util::String
