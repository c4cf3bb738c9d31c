/*
 * Implements the string template once for wide and once for narrow text, over the standard string
 * in m_str. Overloaded helpers pick the formatter and the BSTR conversion by character type, so
 * the template bodies stay the same for both. Slicing methods build a new Self, while trims and
 * case changes edit m_str in place and return the object itself, so calls can be chained. The two
 * instantiations near the end produce the code other files link to.
 */
#include "hearth/JMString.h"

#include <algorithm>
#include <type_traits>

#include "com/Unknown.h"
#include "hearth/StrConv.h"
#include "hearth/WideFormat.h"

namespace {

std::wstring FormatAnyV(const wchar_t* fmt, va_list args) { return hearth::FormatWideV(fmt, args); }
std::string FormatAnyV(const char* fmt, va_list args) { return hearth::FormatNarrowV(fmt, args); }

template <class Char>
Char AsciiLower(Char c) {
    // Only A to Z move: 'Q' is 81, and 81 - 65 + 97 gives 113, 'q'. Bytes of multi-byte UTF-8
    // characters lie outside that range, so folding byte by byte cannot damage them.
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}
template <class Char>
Char AsciiUpper(Char c) {
    return c >= Char('a') && c <= Char('z') ? static_cast<Char>(c - Char('a') + Char('A')) : c;
}

template <class Char>
bool IsSpace(Char c) {
    return c == Char(' ') || c == Char('\t') || c == Char('\r') || c == Char('\n') || c == Char('\v') ||
           c == Char('\f');
}

template <class Char>
std::basic_string_view<Char> ViewOf(const Char* text) {
    // A string_view must not be built from a null pointer, so null becomes an empty view here and
    // callers need no check of their own.
    return text != nullptr ? std::basic_string_view<Char>(text) : std::basic_string_view<Char>();
}

template <class Char>
int Sign(std::size_t a, std::size_t b) {
    // Compared rather than subtracted, because 2 - 5 in size_t would wrap to a huge positive
    // number.
    return a < b ? -1 : a > b ? 1 : 0;
}

// The length is passed along, so a null character inside the text does not cut the BSTR short.
BSTR ToBSTR(const std::wstring& s) { return SysAllocStringLen(s.data(), static_cast<UINT>(s.size())); }
BSTR ToBSTR(const std::string& s) { return ToBSTR(hearth::Utf8ToWide(s)); }

}  // namespace

template <class Char, class Self>
void CJMStringT<Char, Self>::Format(PCXSTR fmt, ...) {
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

template <class Char, class Self>
void CJMStringT<Char, Self>::FormatV(PCXSTR fmt, va_list args) {
    // The new text is complete before m_str changes, so an argument may point into this very
    // string, as in s.Format(L"%s!", s.GetString()).
    m_str = FormatAnyV(fmt, args);
}

template <class Char, class Self>
void CJMStringT<Char, Self>::AppendFormat(PCXSTR fmt, ...) {
    va_list args;
    va_start(args, fmt);
    AppendFormatV(fmt, args);
    va_end(args);
}

template <class Char, class Self>
void CJMStringT<Char, Self>::AppendFormatV(PCXSTR fmt, va_list args) {
    m_str += FormatAnyV(fmt, args);
}

template <class Char, class Self>
int CJMStringT<Char, Self>::Compare(PCXSTR text) const {
    const int c = std::basic_string_view<Char>(m_str).compare(ViewOf(text));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

template <class Char, class Self>
int CJMStringT<Char, Self>::CompareNoCase(PCXSTR text) const {
    const auto other = ViewOf(text);
    const std::size_t n = std::min(m_str.size(), other.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compare as unsigned so that UTF-8 bytes and wide code points order by value.
        using U = std::make_unsigned_t<Char>;
        const auto a = static_cast<U>(AsciiLower(m_str[i]));
        const auto b = static_cast<U>(AsciiLower(other[i]));
        if (a != b) return a < b ? -1 : 1;
    }
    // The common part is equal, so the shorter text sorts first: "AB" against "abc" compares two
    // characters, then 2 with 3, and gives -1.
    return Sign<Char>(m_str.size(), other.size());
}

template <class Char, class Self>
int CJMStringT<Char, Self>::Find(Char ch, int start) const {
    if (start < 0 || static_cast<std::size_t>(start) >= m_str.size()) return -1;
    const auto pos = m_str.find(ch, static_cast<std::size_t>(start));
    return pos == String::npos ? -1 : static_cast<int>(pos);
}

template <class Char, class Self>
int CJMStringT<Char, Self>::Find(PCXSTR text, int start) const {
    // Unlike the single-character search, a start equal to the length is allowed: an empty text is
    // found there, so searching "abc" for "" from 3 gives 3.
    if (text == nullptr || start < 0 || static_cast<std::size_t>(start) > m_str.size()) return -1;
    const auto pos = m_str.find(text, static_cast<std::size_t>(start));
    return pos == String::npos ? -1 : static_cast<int>(pos);
}

template <class Char, class Self>
int CJMStringT<Char, Self>::ReverseFind(Char ch) const {
    const auto pos = m_str.rfind(ch);
    return pos == String::npos ? -1 : static_cast<int>(pos);
}

template <class Char, class Self>
Self CJMStringT<Char, Self>::Left(int count) const {
    if (count <= 0) return Self();
    return Self(m_str.substr(0, static_cast<std::size_t>(count)));
}

template <class Char, class Self>
Self CJMStringT<Char, Self>::Mid(int start) const {
    // The full length is more than enough as a count, since substr stops at the end: Mid(2) of
    // "hello" becomes Mid(2, 5) and gives "llo".
    return Mid(start, GetLength());
}

template <class Char, class Self>
Self CJMStringT<Char, Self>::Mid(int start, int count) const {
    // A negative start moves to 0 without shortening the count: Mid(-2, 3) of "hello" gives "hel".
    if (start < 0) start = 0;
    if (count <= 0 || static_cast<std::size_t>(start) >= m_str.size()) return Self();
    return Self(m_str.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

template <class Char, class Self>
Self CJMStringT<Char, Self>::Right(int count) const {
    if (count <= 0) return Self();
    // Without this limit the subtraction below would wrap when count exceeds the length.
    const std::size_t n = std::min(m_str.size(), static_cast<std::size_t>(count));
    return Self(m_str.substr(m_str.size() - n));
}

template <class Char, class Self>
int CJMStringT<Char, Self>::Replace(PCXSTR from, PCXSTR to) {
    const auto old = ViewOf(from);
    const auto replacement = ViewOf(to);
    // An empty text matches at every position and would never advance pos, so the loop below would
    // not end.
    if (old.empty()) return 0;
    int count = 0;
    String result;
    std::size_t pos = 0;
    // The search runs over the old text and resumes after each match, so inserted text is not
    // searched again. Replacing "aa" by "b" in "aaa" matches at 0, goes on at 2 and gives "ba"
    // with a count of 1.
    for (std::size_t hit; (hit = m_str.find(old, pos)) != String::npos; pos = hit + old.size()) {
        result.append(m_str, pos, hit - pos);
        result.append(replacement);
        ++count;
    }
    if (count == 0) return 0;
    result.append(m_str, pos, String::npos);
    // m_str stays untouched up to here, which lets from and to point into it.
    m_str = std::move(result);
    return count;
}

template <class Char, class Self>
int CJMStringT<Char, Self>::Replace(Char from, Char to) {
    int count = 0;
    for (Char& c : m_str) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

template <class Char, class Self>
Self& CJMStringT<Char, Self>::MakeLower() {
    for (Char& c : m_str) c = AsciiLower(c);
    return self();
}

template <class Char, class Self>
Self& CJMStringT<Char, Self>::MakeUpper() {
    for (Char& c : m_str) c = AsciiUpper(c);
    return self();
}

template <class Char, class Self>
Self& CJMStringT<Char, Self>::TrimLeft() {
    std::size_t n = 0;
    while (n < m_str.size() && IsSpace(m_str[n])) ++n;
    m_str.erase(0, n);
    return self();
}

template <class Char, class Self>
Self& CJMStringT<Char, Self>::TrimRight() {
    std::size_t n = m_str.size();
    while (n > 0 && IsSpace(m_str[n - 1])) --n;
    m_str.resize(n);
    return self();
}

template <class Char, class Self>
Self& CJMStringT<Char, Self>::Trim() {
    // With the right end gone first, TrimLeft has fewer characters to shift down.
    TrimRight();
    return TrimLeft();
}

template <class Char, class Self>
Self& CJMStringT<Char, Self>::TrimLeft(PCXSTR chars) {
    const auto set = ViewOf(chars);
    // chars is a set, not a prefix: trimming "ab" from "abbac" leaves "c". With a null or empty
    // set the first character already counts as outside it, so nothing is removed.
    const auto pos = m_str.find_first_not_of(set);
    m_str.erase(0, pos == String::npos ? m_str.size() : pos);
    return self();
}

template <class Char, class Self>
Self& CJMStringT<Char, Self>::TrimRight(PCXSTR chars) {
    const auto set = ViewOf(chars);
    const auto pos = m_str.find_last_not_of(set);
    // No character outside the set means the whole string goes; otherwise pos is the last one
    // kept, so "x--" trimmed of "-" has pos 0 and length 1.
    m_str.resize(pos == String::npos ? 0 : pos + 1);
    return self();
}

template <class Char, class Self>
Self& CJMStringT<Char, Self>::Trim(PCXSTR chars) {
    TrimRight(chars);
    return TrimLeft(chars);
}

template <class Char, class Self>
Char CJMStringT<Char, Self>::GetAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_str.size()) return Char(0);
    return m_str[static_cast<std::size_t>(index)];
}

template <class Char, class Self>
void CJMStringT<Char, Self>::SetAt(int index, Char ch) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_str.size()) return;
    m_str[static_cast<std::size_t>(index)] = ch;
}

template <class Char, class Self>
BSTR CJMStringT<Char, Self>::GetBSTR() const {
    return ToBSTR(m_str);
}

// The header declares both as extern templates, so other files emit no bodies for these members
// and rely on the ones made here. A further character type would need its own line.
template class CJMStringT<wchar_t, CJMStringW>;
template class CJMStringT<char, CJMStringA>;

CJMStringW CJMStringW::FromUtf8(LPCSTR text) {
    if (text == nullptr) return CJMStringW();
    return CJMStringW(hearth::Utf8ToWide(text));
}

CJMStringA CJMStringA::FromWide(const CJMStringW& text) { return CJMStringA(hearth::WideToUtf8(text.str())); }
