// The host's string classes: CJMStringW (wide) and CJMStringA (its UTF-8 twin).
//
// Both wrap a standard string. Positions and lengths are INT counts of characters
// (wchar_t or bytes); out-of-range arguments are clamped, never undefined. Case mapping
// and case-insensitive comparison fold ASCII letters only, as the host's "C" locale does.
// Format follows the Windows printf rules (hearth/WideFormat.h); pass a string object as
// GetString(), never by value, to a format.
#pragma once

#include <cstdarg>
#include <string>

#include "com/ComTypes.h"

template <class Char, class Self>
class CJMStringT {
public:
    using String = std::basic_string<Char>;
    using PCXSTR = const Char*;

    CJMStringT() = default;
    CJMStringT(PCXSTR text) : m_str(text != nullptr ? String(text) : String()) {}
    CJMStringT(PCXSTR text, int length)
        : m_str(text != nullptr && length > 0 ? String(text, static_cast<std::size_t>(length)) : String()) {}
    CJMStringT(String text) : m_str(std::move(text)) {}

    PCXSTR GetString() const { return m_str.c_str(); }
    operator PCXSTR() const { return m_str.c_str(); }
    const String& str() const { return m_str; }
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    void Format(PCXSTR fmt, ...);
    void FormatV(PCXSTR fmt, va_list args);
    void AppendFormat(PCXSTR fmt, ...);
    void AppendFormatV(PCXSTR fmt, va_list args);

    Self& operator+=(const CJMStringT& other) {
        m_str += other.m_str;
        return self();
    }
    Self& operator+=(PCXSTR text) {
        if (text != nullptr) m_str += text;
        return self();
    }
    Self& operator+=(Char ch) {
        m_str.push_back(ch);
        return self();
    }

    friend Self operator+(const Self& a, const Self& b) { return Self(a.m_str + b.m_str); }
    friend Self operator+(const Self& a, PCXSTR b) {
        Self r(a);
        r += b;
        return r;
    }
    friend Self operator+(PCXSTR a, const Self& b) {
        Self r(a);
        r += b;
        return r;
    }
    friend Self operator+(const Self& a, Char b) {
        Self r(a);
        r += b;
        return r;
    }

    friend bool operator==(const Self& a, const Self& b) { return a.m_str == b.m_str; }
    friend bool operator==(const Self& a, PCXSTR b) { return a.Compare(b) == 0; }
    friend bool operator<(const Self& a, const Self& b) { return a.m_str < b.m_str; }
    friend bool operator<(const Self& a, PCXSTR b) { return a.Compare(b) < 0; }
    friend bool operator<(PCXSTR a, const Self& b) { return b.Compare(a) > 0; }

    // <0, 0 or >0; a null text compares as empty.
    int Compare(PCXSTR text) const;
    int CompareNoCase(PCXSTR text) const;

    // Index of the first match at or after `start`, or -1.
    int Find(Char ch, int start = 0) const;
    int Find(PCXSTR text, int start = 0) const;
    int ReverseFind(Char ch) const;

    Self Left(int count) const;
    Self Mid(int start) const;
    Self Mid(int start, int count) const;
    Self Right(int count) const;

    // Replaces every occurrence; returns how many were replaced (0 for an empty `from`).
    int Replace(PCXSTR from, PCXSTR to);
    int Replace(Char from, Char to);

    Self& MakeLower();
    Self& MakeUpper();
    // Without an argument: white space (space, tab, CR, LF, VT, FF).
    Self& Trim();
    Self& TrimLeft();
    Self& TrimRight();
    Self& Trim(PCXSTR chars);
    Self& TrimLeft(PCXSTR chars);
    Self& TrimRight(PCXSTR chars);

    // The character at `index`, or 0 out of range; SetAt ignores an index out of range.
    Char GetAt(int index) const;
    void SetAt(int index, Char ch);

    // A new BSTR of the text (converted to wide for CJMStringA); the caller frees it.
    BSTR GetBSTR() const;

protected:
    Self& self() { return static_cast<Self&>(*this); }

    String m_str;
};

class CJMStringW;
class CJMStringA;

class CJMStringW : public CJMStringT<wchar_t, CJMStringW> {
public:
    using CJMStringT::CJMStringT;
    CJMStringW() = default;

    // From 8-bit UTF-8 text; null gives an empty string.
    static CJMStringW FromUtf8(LPCSTR text);
};

class CJMStringA : public CJMStringT<char, CJMStringA> {
public:
    using CJMStringT::CJMStringT;
    CJMStringA() = default;

    static CJMStringA FromWide(const CJMStringW& text);
};

extern template class CJMStringT<wchar_t, CJMStringW>;
extern template class CJMStringT<char, CJMStringA>;
