// 8-bit text from peers and files, decoded to wide text and back, and UTF-16LE bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "hearth/StrConv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::wstring wide = hearth::Utf8ToWide(bytes);
    const std::string again = hearth::WideToUtf8(wide);
    if (hearth::Utf8ToWide(again) != wide) __builtin_trap();  // decoding is a fixed point after one pass
    hearth::Utf16LEToWide(data, size);
    return 0;
}
