// The basalt library's value types: 8-bit text, UTF-16 text and byte buffers.
#pragma once

#include <string>
#include <vector>

#include "com/ComTypes.h"

namespace bsl {
using strutf8 = std::string;
}  // namespace bsl

using tag_bi_buf = std::vector<BYTE>;
using tag_bi_stru16 = std::u16string;
