/*
 * Checks the conversions between wide text, UTF-8 and little-endian UTF-16, in which one wide
 * character holds a whole code point. Malformed input is not rejected: each bad piece becomes
 * U+FFFD and the text around it is kept.
 */
#include <gtest/gtest.h>

#include "hearth/StrConv.h"

using namespace hearth;

namespace {

// Takes ints, so bytes above 0x7F can be listed without a narrowing error, and keeps zero bytes.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

TEST(StrConv, Utf8RoundTripsEveryLength) {
    // One character for each UTF-8 length from one to four bytes.
    const std::wstring text = L"a\u00E9\u20AC\U0001F600";
    const std::string utf8 = WideToUtf8(text);
    EXPECT_EQ(utf8, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToWide(utf8), text);
}

TEST(StrConv, InvalidUtf8BecomesReplacementCharacters) {
    // A sequence that starts well but is cut short gives one U+FFFD, as E2 82 does. Bytes that
    // can't begin or continue a valid sequence give one each, so ED A0 80 gives three.
    const struct {
        const char* name;
        std::string in;
        std::wstring out;
    } cases[] = {
        {"lone continuation", Bytes({'a', 0x80, 'b'}), L"a\uFFFDb"},
        {"truncated at the end", Bytes({'a', 0xE2, 0x82}), L"a\uFFFD"},
        {"truncated before ASCII", Bytes({0xC3, 'b'}), L"\uFFFDb"},
        {"overlong form", Bytes({0xC0, 0xAF}), L"\uFFFD\uFFFD"},
        {"overlong three-byte", Bytes({0xE0, 0x80, 0xAF}), L"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", Bytes({0xED, 0xA0, 0x80}), L"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", Bytes({0xF4, 0x90, 0x80, 0x80}), L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead bytes", Bytes({0xFF, 0xFE}), L"\uFFFD\uFFFD"},
        {"embedded NUL kept", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToWide(c.in), c.out);
    }
}

TEST(StrConv, WideValuesOutsideUnicodeBecomeReplacementCharacters) {
    const std::wstring bad = {L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), L'b'};
    // The literal is split before b, which would otherwise be read as another hex digit of the
    // escape.
    EXPECT_EQ(WideToUtf8(bad), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
    EXPECT_EQ(WideToUtf16LE(bad), Bytes({'a', 0, 0xFD, 0xFF, 0xFD, 0xFF, 'b', 0}));
}

TEST(StrConv, Utf16UsesSurrogatePairsPastTheBasicPlane) {
    const std::string bytes = WideToUtf16LE(L"A\U0001F600");
    // 0x1F600 - 0x10000 = 0xF600; its upper ten bits 0x3D give D83D, its lower ten 0x200 give
    // DE00, each stored low byte first.
    EXPECT_EQ(bytes, Bytes({'A', 0, 0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(Utf16LEToWide(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()), L"A\U0001F600");
}

TEST(StrConv, BadUtf16BecomesReplacementCharacters) {
    const struct {
        const char* name;
        std::string in;
        std::wstring out;
    } cases[] = {
        {"lone high surrogate", Bytes({0x3D, 0xD8, 'x', 0}), L"\uFFFDx"},
        {"lone low surrogate", Bytes({0x00, 0xDE}), L"\uFFFD"},
        {"high surrogate at the end", Bytes({'x', 0, 0x3D, 0xD8}), L"x\uFFFD"},
        {"odd trailing byte", Bytes({'x', 0, 'y'}), L"x\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16LEToWide(reinterpret_cast<const BYTE*>(c.in.data()), c.in.size()), c.out);
    }
    EXPECT_EQ(Utf16LEToWide(nullptr, 4), L"");
}

}  // namespace
