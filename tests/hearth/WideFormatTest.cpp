/*
 * Pins down how FormatWide and FormatNarrow read their directives, following Windows rules rather
 * than those of the host's printf. Each table row holds a closure that makes one variadic call and
 * the text it must give. The main differences lie in which string directives take wide or 8-bit
 * text and in how many bits an integer directive reads. Null strings, unknown directives and
 * unfinished ones have defined output as well.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>

#include "hearth/StrConv.h"
#include "hearth/WideFormat.h"

using hearth::FormatNarrow;
using hearth::FormatWide;

namespace {

struct WideCase {
    const char* name;
    // A closure, because each row passes its own number and types of arguments; the call is made
    // in the loop, under the row's trace name.
    std::function<std::wstring()> run;
    std::wstring expected;
};

TEST(WideFormat, FollowsTheWindowsWideRules) {
    // Target for the %n row; the check after the loop shows that it was not written.
    int untouched = 1234;
    // Integer rows depend on the width read: %lu takes the low 32 bits, so 0x100000005 prints 5,
    // and %hd of 70000 prints 70000 - 65536 = 4464, while %hhd of 200 prints 200 - 256 = -56.
    // Directives that are copied out, such as %5k, and %n use up no argument, so the value that
    // follows goes to the next %d. With %.0f, 2.5 is an exact tie and rounds to the even 2.
    const WideCase cases[] = {
        {"plain text and %%", [] { return FormatWide(L"100%% sure"); }, L"100% sure"},
        {"%s is wide", [] { return FormatWide(L"<%s>", L"wide"); }, L"<wide>"},
        {"%ls and %ws are wide", [] { return FormatWide(L"%ls|%ws", L"a", L"b"); }, L"a|b"},
        {"%S is 8-bit", [] { return FormatWide(L"<%S>", "narrow"); }, L"<narrow>"},
        {"%hs is 8-bit", [] { return FormatWide(L"<%hs>", "narrow"); }, L"<narrow>"},
        {"8-bit text is UTF-8", [] { return FormatWide(L"%S", "gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80"); },
         L"gr\u00FC\u00DF \U0001F600"},
        {"invalid UTF-8 argument", [] { return FormatWide(L"%S", "a\xFF" "b"); }, L"a\uFFFDb"},
        {"%c wide, %C and %hc 8-bit", [] { return FormatWide(L"%c%C%hc", L'\u00E9', 'x', 'y'); }, L"\u00E9xy"},
        {"null strings", [] { return FormatWide(L"%s|%S", static_cast<const wchar_t*>(nullptr), static_cast<const char*>(nullptr)); },
         L"(null)|(null)"},
        {"string width and precision", [] { return FormatWide(L"[%5s][%-5s][%.2s][%05s]", L"ab", L"ab", L"abc", L"ab"); },
         L"[   ab][ab   ][ab][000ab]"},
        {"precision counts characters of 8-bit text", [] { return FormatWide(L"[%.2S]", "\xC3\xA9\xC3\xA9\xC3\xA9"); },
         L"[\u00E9\u00E9]"},
        {"precision stops before an unterminated end",
         [] {
             // Neither array has a terminator, so the precision must bound the reading itself:
             // looking at a fourth byte here, or a third wide character below, would run past the
             // end.
             static const char raw[3] = {'x', 'y', 'z'};
             static const wchar_t wraw[2] = {L'p', L'q'};
             return FormatWide(L"%.3hs%.2s", raw, wraw);
         },
         L"xyzpq"},
        {"star width and precision", [] { return FormatWide(L"[%*d][%-*d][%.*s]", 4, 7, 3, 8, 1, L"xyz"); },
         L"[   7][8  ][x]"},
        {"negative star width left-justifies", [] { return FormatWide(L"[%*d]", -4, 7); }, L"[7   ]"},
        {"negative star precision is none", [] { return FormatWide(L"[%.*s]", -1, L"abc"); }, L"[abc]"},
        {"%d %i", [] { return FormatWide(L"%d %i %d", -5, 42, INT_MIN); }, L"-5 42 -2147483648"},
        {"flags + space 0", [] { return FormatWide(L"[%+d][% d][%05d][%-05d]", 3, 3, -42, -42); },
         L"[+3][ 3][-0042][-42  ]"},
        {"precision of integers", [] { return FormatWide(L"[%.3d][%.0d][%06.3d]", 7, 0, 7); }, L"[007][][   007]"},
        {"%lu and %ld are 32-bit", [] { return FormatWide(L"%lu %ld %lx", 0xFFFFFFFFu, -1, 0xFFFFFFFFu); },
         L"4294967295 -1 ffffffff"},
        {"%l takes 32 bits of its slot", [] { return FormatWide(L"%lu", 0x100000005ull); }, L"5"},
        {"%I64 and %ll are 64-bit",
         [] { return FormatWide(L"%I64d %I64u %lld %llx", INT64_MIN, UINT64_MAX, -2ll, 0x123456789Aull); },
         L"-9223372036854775808 18446744073709551615 -2 123456789a"},
        {"%I32u is 32-bit", [] { return FormatWide(L"%I32u|%I32d", 0xFFFFFFFFu, -3); }, L"4294967295|-3"},
        {"%I %z %j %t are pointer-sized",
         [] { return FormatWide(L"%Iu %zu %jd %td", SIZE_MAX, SIZE_MAX, INTMAX_MIN, static_cast<std::ptrdiff_t>(-1)); },
         L"18446744073709551615 18446744073709551615 -9223372036854775808 -1"},
        {"h and hh truncate", [] { return FormatWide(L"%hd %hu %hhd %hhu", 70000, 70000, 200, 257); },
         L"4464 4464 -56 1"},
        {"hex and octal", [] { return FormatWide(L"%x %X %#x %#X %#x %o %#o %#o", 255, 255, 255, 255, 0, 8, 8, 0); },
         L"ff FF 0xff 0XFF 0 10 010 0"},
        {"%#.0o of zero keeps a digit", [] { return FormatWide(L"[%#.0o][%.0x]", 0, 0); }, L"[0][]"},
        {"%p is 16 upper-case hex digits",
         [] { return FormatWide(L"%p|%p", reinterpret_cast<void*>(0xABCDEF12ull), static_cast<void*>(nullptr)); },
         L"00000000ABCDEF12|0000000000000000"},
        {"%p width", [] { return FormatWide(L"[%18p]", reinterpret_cast<void*>(1)); }, L"[  0000000000000001]"},
        {"floats", [] { return FormatWide(L"%f %.2f %e %E %g %G", 1.5, 2.345, 12345.0, 0.5, 0.0001, 1e20); },
         L"1.500000 2.35 1.234500e+04 5.000000E-01 0.0001 1E+20"},
        {"float width and flags", [] { return FormatWide(L"[%8.3f][%-8.1f][%+08.2f][%.0f]", 3.14159, 2.0, 1.5, 2.5); },
         L"[   3.142][2.0     ][+0001.50][2]"},
        {"%Lf reads a double", [] { return FormatWide(L"%Lf|%d", 1.25, 9); }, L"1.250000|9"},
        {"%n writes nothing", [&] { return FormatWide(L"a%nb", &untouched); }, L"ab"},
        {"%n takes no argument", [] { return FormatWide(L"%n%d", 5); }, L"5"},
        {"unknown conversion is copied", [] { return FormatWide(L"[%y][%5k]%d", 3); }, L"[%y][%5k]3"},
        {"unfinished directive at the end", [] { return FormatWide(L"abc%-5"); }, L"abc%-5"},
        {"null format", [] { return FormatWide(nullptr); }, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.expected);
    }
    // The %n row passed this variable's address.
    EXPECT_EQ(untouched, 1234);
}

struct NarrowCase {
    const char* name;
    std::function<std::string()> run;
    std::string expected;
};

TEST(WideFormat, NarrowFormatSwapsTheStringWidths) {
    // Here %s is 8-bit and %S is wide, the reverse of FormatWide, and wide text comes out as
    // UTF-8. Precision counts wide characters before conversion, so %.1S of two accented letters
    // keeps one letter, which is two bytes long. Integer and pointer directives read the same
    // widths as in the wide format.
    const NarrowCase cases[] = {
        {"%s and %hs are 8-bit", [] { return FormatNarrow("%s|%hs", "a", "b"); }, "a|b"},
        {"%S, %ls and %ws are wide, as UTF-8",
         [] { return FormatNarrow("%S|%ls|%ws", L"\u00E9", L"\U0001F600", L"z"); },
         "\xC3\xA9|\xF0\x9F\x98\x80|z"},
        {"%c 8-bit, %C and %lc wide", [] { return FormatNarrow("%c%C%lc", 'a', L'\u00FC', L'b'); }, "a\xC3\xBC" "b"},
        {"precision of wide text counts wide characters", [] { return FormatNarrow("[%.1S]", L"\u00E9\u00E9"); },
         "[\xC3\xA9]"},
        {"null strings", [] { return FormatNarrow("%s|%S", static_cast<const char*>(nullptr), static_cast<const wchar_t*>(nullptr)); },
         "(null)|(null)"},
        {"integers as in the wide format", [] { return FormatNarrow("%lu %I64d %05d %p", 0xFFFFFFFFu, -1ll, 42, reinterpret_cast<void*>(0x10)); },
         "4294967295 -1 00042 0000000000000010"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.expected);
    }
}

TEST(WideFormat, LongOutputIsNotCut) {
    // The result must grow with its arguments, with no fixed buffer limit: 5000 characters and the
    // mark after them all arrive.
    const std::wstring big(5000, L'x');
    EXPECT_EQ(FormatWide(L"%s!", big.c_str()), big + L"!");
    // Here the length comes from the field width: "1.0" is padded with 297 spaces.
    EXPECT_EQ(FormatWide(L"%300.1f", 1.0).size(), 300u);
}

}  // namespace
