// The MD5 message digest.
#pragma once

#include <cstddef>

#include "com/ComTypes.h"

namespace Folio {

// The 16-byte digest of `size` bytes at `data`.
void Md5Digest(const BYTE* data, std::size_t size, BYTE (&digest)[16]);

}  // namespace Folio
