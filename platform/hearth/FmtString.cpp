/*
 * Numbers become text as soon as a property is set, so DoFormat only joins stored strings.
 * IsSingleIntFormat checks a caller's format before the Property methods pass it to
 * hearth::FormatWide with one integer argument; a format that asked for more would read arguments
 * that are not there.
 */
#include "hearth/FmtString.h"

#include <cwchar>
#include <string_view>

#include "hearth/WideFormat.h"

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// True when `format` has exactly one conversion, an integer of 32 bits or less, and no '*'.
bool IsSingleIntFormat(LPCWSTR format) {
    if (format == nullptr) return false;
    int conversions = 0;
    for (const wchar_t* p = format; *p != L'\0'; ++p) {
        if (*p != L'%') continue;
        ++p;
        if (*p == L'%') continue;
        while (*p == L'-' || *p == L'+' || *p == L' ' || *p == L'#' || *p == L'0') ++p;
        while (IsDigit(*p)) ++p;
        if (*p == L'.') {
            ++p;
            while (IsDigit(*p)) ++p;
        }
        if (*p == L'h') {
            ++p;
            if (*p == L'h') ++p;
        } else if (*p == L'l') {
            ++p;
        } else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') {
            p += 3;
        }
        // The terminator is tested first because wcschr also finds the L'\0' that ends its set, so
        // a lone "%" at the end would otherwise count as a conversion. "%s" and "%lld" fail here
        // too.
        if (*p == L'\0' || std::wcschr(L"diuoxX", *p) == nullptr) return false;
        ++conversions;
    }
    return conversions == 1;
}

}  // namespace

void CFmtString::PropertyStr(LPCWSTR pszName, LPCWSTR pszText) {
    if (pszName == nullptr) return;
    // A null text still sets the property, so its "$NAME$" is replaced by nothing instead of
    // staying in the result.
    m_properties[pszName] = pszText != nullptr ? pszText : L"";
}

void CFmtString::PropertyLong(LPCWSTR pszName, LONG nValue, LPCWSTR pszFormat) {
    if (pszName == nullptr) return;
    m_properties[pszName] = hearth::FormatWide(IsSingleIntFormat(pszFormat) ? pszFormat : L"%ld", nValue);
}

void CFmtString::PropertyDWord(LPCWSTR pszName, DWORD dwValue, LPCWSTR pszFormat) {
    if (pszName == nullptr) return;
    m_properties[pszName] = hearth::FormatWide(IsSingleIntFormat(pszFormat) ? pszFormat : L"%lu", dwValue);
}

CJMStringW CFmtString::DoFormat(LPCWSTR pszTemplate) const {
    if (pszTemplate == nullptr) return CJMStringW();
    const std::wstring_view text(pszTemplate);
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find(L'$', i);
        if (open == std::wstring_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        const std::size_t close = text.find(L'$', open + 1);
        if (close != std::wstring_view::npos) {
            auto it = m_properties.find(text.substr(open + 1, close - open - 1));
            if (it != m_properties.end()) {
                out.append(it->second);
                i = close + 1;
                continue;
            }
        }
        // Only the opening "$" is passed over, since the closing one may open the next name: with
        // B set to "x" and A not set, "$A$B$" gives "$Ax".
        out.push_back(L'$');
        i = open + 1;
    }
    return CJMStringW(std::move(out));
}
