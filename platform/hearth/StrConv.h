// Conversions between wide text and its 8-bit (UTF-8) and UTF-16LE byte forms.
//
// Wide text holds one code point per wchar_t. Invalid input (bad UTF-8, lone surrogates,
// values past U+10FFFF, an odd trailing byte) becomes U+FFFD; nothing here throws on bad
// input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "com/ComTypes.h"

namespace hearth {

inline constexpr char32_t kReplacementChar = 0xFFFD;

std::string WideToUtf8(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view text);

// UTF-16LE bytes; code points past U+FFFF become surrogate pairs.
std::string WideToUtf16LE(std::wstring_view text);
std::wstring Utf16LEToWide(const BYTE* data, std::size_t bytes);

// Building blocks shared with the formatter.
void AppendUtf8(std::string& out, char32_t cp);
// Decodes one code point at `text[pos]` and moves `pos` past it; an ill-formed sequence
// yields U+FFFD and moves past its maximal ill-formed part. `pos` must be < text.size().
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace hearth
