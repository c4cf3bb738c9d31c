// The block "Conference_SharePpt" shared by the plug-in and its presentation helper process:
// 1624 bytes, the command record (plug-in to helper) at 0 and the callback record (helper to
// plug-in) at 1064. Numbers are 32-bit little-endian words, texts zero-terminated UTF-16.
// Both sides read and write it only through these offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace PptShareBlock {

inline constexpr wchar_t kName[] = L"Conference_SharePpt";
inline constexpr std::size_t kBlockSize = 1624;
inline constexpr std::size_t kCommandSize = 1064;
inline constexpr std::size_t kCallbackOffset = 1064;
inline constexpr std::size_t kCallbackSize = 560;
inline constexpr std::size_t kTextChars = 260;  // a text field with its terminator

// Command record.
namespace Cmd {
inline constexpr std::size_t kCode = 0;
inline constexpr std::size_t kReserved = 4;  // cleared by the plug-in at every poll
inline constexpr std::size_t kAccount = 8;
inline constexpr std::size_t kPath = 12;
inline constexpr std::size_t kCacheFolder = 534;
inline constexpr std::size_t kSlide = 1056;
inline constexpr std::size_t kAttribute = 1060;

inline constexpr std::uint32_t kStop = 1;
inline constexpr std::uint32_t kOpen = 2;
inline constexpr std::uint32_t kPrevious = 3;
inline constexpr std::uint32_t kNext = 4;
inline constexpr std::uint32_t kGoTo = 6;
}  // namespace Cmd

// Callback record.
namespace Cb {
inline constexpr std::size_t kCode = 0;
inline constexpr std::size_t kResult = 4;
inline constexpr std::size_t kPollCounter = 8;
inline constexpr std::size_t kValue = 12;  // error (3), sharing account (11), answer (12)
inline constexpr std::size_t kWindow = 16;
inline constexpr std::size_t kSlide = 20;
inline constexpr std::size_t kSlideCount = 24;
inline constexpr std::size_t kWidth = 28;
inline constexpr std::size_t kHeight = 32;
inline constexpr std::size_t kText = 36;
inline constexpr std::size_t kTextBytes = 524;

inline constexpr std::uint32_t kInitialised = 1;
inline constexpr std::uint32_t kStopped = 2;
inline constexpr std::uint32_t kOpenResult = 3;
inline constexpr std::uint32_t kPreviousResult = 4;
inline constexpr std::uint32_t kNextResult = 5;
inline constexpr std::uint32_t kSlideChanged = 7;
inline constexpr std::uint32_t kShowState = 8;
inline constexpr std::uint32_t kActivateWindow = 9;
inline constexpr std::uint32_t kNotCapturable = 10;
inline constexpr std::uint32_t kAlreadyShared = 11;
inline constexpr std::uint32_t kClosePrompt = 12;
inline constexpr std::uint32_t kOfficeError = 13;
inline constexpr std::uint32_t kLastCode = 13;

inline constexpr std::uint32_t kSuccess = 300;
inline constexpr std::uint32_t kPictures = 301;
}  // namespace Cb

// Words in little-endian order, whatever the host's byte order.
inline std::uint32_t ReadWord(const unsigned char* p, std::size_t offset) {
    return static_cast<std::uint32_t>(p[offset]) | static_cast<std::uint32_t>(p[offset + 1]) << 8 |
           static_cast<std::uint32_t>(p[offset + 2]) << 16 | static_cast<std::uint32_t>(p[offset + 3]) << 24;
}
inline void WriteWord(unsigned char* p, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

// A text field of `chars` UTF-16 units (the last one always zero): written cut to fit, read up
// to its first zero.
template <class Char>
inline void WriteText(unsigned char* p, std::size_t offset, std::size_t chars, const Char* text) {
    std::memset(p + offset, 0, chars * 2);
    for (std::size_t i = 0; text != nullptr && text[i] != 0 && i + 1 < chars; ++i) {
        const auto unit = static_cast<std::uint16_t>(text[i]);
        p[offset + 2 * i] = static_cast<unsigned char>(unit);
        p[offset + 2 * i + 1] = static_cast<unsigned char>(unit >> 8);
    }
}
template <class String>
inline String ReadText(const unsigned char* p, std::size_t offset, std::size_t chars) {
    String out;
    for (std::size_t i = 0; i < chars; ++i) {
        const auto unit = static_cast<std::uint16_t>(p[offset + 2 * i] | p[offset + 2 * i + 1] << 8);
        if (unit == 0) break;
        out += static_cast<typename String::value_type>(unit);
    }
    return out;
}

}  // namespace PptShareBlock
