/*
 * Converts text by way of single code points: a decoder takes one from the input and moves the
 * position on, and an encoder appends it to the output. Each decoding step consumes at least one
 * unit, so the loops end on malformed input too. Bad input is replaced where it is decoded, and
 * AppendUtf8 checks again because it can be called directly. The functions share no state.
 */
#include "hearth/StrConv.h"

namespace hearth {

namespace {

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The next code point of wide text; a surrogate pair stored as two units is joined.
char32_t NextWide(std::wstring_view text, std::size_t& pos) {
    const char32_t c = static_cast<char32_t>(text[pos++]);
    // The size test comes before the peek, so a high surrogate at the very end is not read past.
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
    if (IsHighSurrogate(c) && pos < text.size() && IsLowSurrogate(static_cast<char32_t>(text[pos]))) {
        const char32_t low = static_cast<char32_t>(text[pos++]);
        return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
    // A surrogate that found no partner uses up one unit only; whatever follows it is decoded on
    // its own.
    if (IsSurrogate(c) || c > 0x10FFFF) return kReplacementChar;
    return c;
}

void AppendUtf16LEUnit(std::string& out, char32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>((unit >> 8) & 0xFF));
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (IsSurrogate(cp) || cp > 0x10FFFF) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // The lead byte carries the length mark and the top bits, each later byte six more: U+00E9
        // gives 0xC0 | 3 and 0x80 | 0x29, so C3 A9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos++);
    if (lead < 0x80) return lead;

    // The well-formed ranges: the lead byte fixes the length and the range of the second byte.
    int more = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp = 0;
    // C0 and C1 could only start overlong forms of ASCII, so they drop to the last branch along
    // with stray continuation bytes and F5 and above.
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;  // no overlong forms
        if (lead == 0xED) hi = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        return kReplacementChar;
    }
    for (int i = 0; i < more; ++i) {
        if (pos >= text.size()) return kReplacementChar;
        const unsigned char b = byte(pos);
        // pos stays on the offending byte: E2 82 41 yields one U+FFFD and then 'A', so a cut-off
        // sequence does not swallow the valid text after it.
        if (b < lo || b > hi) return kReplacementChar;  // this byte starts the next sequence
        // The narrowed range applies to the second byte alone; later ones may be anything from 80
        // to BF.
        lo = 0x80;
        hi = 0xBF;
        cp = (cp << 6) | (b & 0x3F);
        ++pos;
    }
    return cp;
}

std::string WideToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) AppendUtf8(out, NextWide(text, pos));
    return out;
}

std::wstring Utf8ToWide(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out.push_back(static_cast<wchar_t>(DecodeUtf8(text, pos)));
    return out;
}

std::string WideToUtf16LE(std::wstring_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = NextWide(text, pos);
        if (cp >= 0x10000) {
            // The reverse of the joining in NextWide: U+1F600 leaves v = 0xF600, whose top bits
            // 0x3D give D83D and low ten bits 0x200 give DE00.
            const char32_t v = cp - 0x10000;
            AppendUtf16LEUnit(out, 0xD800 + (v >> 10));
            AppendUtf16LEUnit(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUtf16LEUnit(out, cp);
        }
    }
    return out;
}

std::wstring Utf16LEToWide(const BYTE* data, std::size_t bytes) {
    std::wstring out;
    if (data == nullptr) return out;
    const std::size_t units = bytes / 2;
    // One more than the whole units, for the replacement character of an odd last byte.
    out.reserve(units + 1);
    const auto unit = [&](std::size_t i) { return static_cast<char32_t>(data[2 * i] | (data[2 * i + 1] << 8)); };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        if (IsHighSurrogate(u) && i + 1 < units && IsLowSurrogate(unit(i + 1))) {
            out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00)));
            // The low half was consumed with the high one; without this step it would be emitted
            // again as a lone surrogate.
            ++i;
        } else {
            out.push_back(static_cast<wchar_t>(IsSurrogate(u) ? kReplacementChar : u));
        }
    }
    if (bytes % 2 != 0) out.push_back(static_cast<wchar_t>(kReplacementChar));
    return out;
}

}  // namespace hearth
