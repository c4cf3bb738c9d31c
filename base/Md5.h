// The MD5 message digest.
#pragma once

#include <cstddef>

#include "com/ComTypes.h"

namespace Folio {

// The digest of bytes given piece by piece.
class CMd5 {
public:
    void Update(const BYTE* data, std::size_t size);
    // The 16-byte digest of all the bytes given; the object is used up.
    void Final(BYTE (&digest)[16]);

private:
    DWORD m_state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    ULONGLONG m_u64Size = 0;
    BYTE m_block[64] = {};
    std::size_t m_nUsed = 0;
};

// The 16-byte digest of `size` bytes at `data`.
void Md5Digest(const BYTE* data, std::size_t size, BYTE (&digest)[16]);

}  // namespace Folio
