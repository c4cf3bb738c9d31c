// Escaped texts of a link's parameters.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hearth/EncodeUtil.h"
#include "hearth/StrConv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CJMStringW text(hearth::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size)));
    // Decoding never makes a text longer.
    if (Util::Encode::DecodeUrl(text, TRUE).GetLength() > text.GetLength()) __builtin_trap();
    if (Util::Encode::DecodeUrl(text, FALSE).GetLength() > text.GetLength()) __builtin_trap();
    return 0;
}
