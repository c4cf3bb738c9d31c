#include "base/Md5.h"

#include <algorithm>
#include <cstring>

namespace Folio {

namespace {

constexpr DWORD kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                              5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                              4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                              6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// floor(abs(sin(i + 1)) * 2^32)
constexpr DWORD kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

DWORD RotateLeft(DWORD x, DWORD n) { return (x << n) | (x >> (32 - n)); }

void Transform(DWORD (&state)[4], const BYTE* block) {
    DWORD m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<DWORD>(block[i * 4]) | (static_cast<DWORD>(block[i * 4 + 1]) << 8) |
               (static_cast<DWORD>(block[i * 4 + 2]) << 16) | (static_cast<DWORD>(block[i * 4 + 3]) << 24);
    DWORD a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        DWORD f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const DWORD next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kSine[i] + m[g], kShift[i]);
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

void CMd5::Update(const BYTE* data, std::size_t size) {
    if (size == 0) return;
    m_u64Size += size;
    if (m_nUsed != 0) {
        const std::size_t take = std::min(size, sizeof m_block - m_nUsed);
        std::memcpy(m_block + m_nUsed, data, take);
        m_nUsed += take;
        data += take;
        size -= take;
        if (m_nUsed < sizeof m_block) return;
        Transform(m_state, m_block);
        m_nUsed = 0;
    }
    for (; size >= sizeof m_block; data += sizeof m_block, size -= sizeof m_block) Transform(m_state, data);
    if (size != 0) std::memcpy(m_block, data, size);
    m_nUsed = size;
}

void CMd5::Final(BYTE (&digest)[16]) {
    // The 0x80 marker, zeros, and the length in bits (64-bit little-endian).
    const ULONGLONG bits = m_u64Size * 8u;
    static constexpr BYTE kPadding[64] = {0x80};
    Update(kPadding, m_nUsed < 56 ? 56 - m_nUsed : 120 - m_nUsed);
    BYTE length[8];
    for (int i = 0; i < 8; ++i) length[i] = static_cast<BYTE>(bits >> (8 * i));
    Update(length, sizeof length);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) digest[i * 4 + j] = static_cast<BYTE>(m_state[i] >> (8 * j));
}

void Md5Digest(const BYTE* data, std::size_t size, BYTE (&digest)[16]) {
    CMd5 md5;
    md5.Update(data, size);
    md5.Final(digest);
}

}  // namespace Folio
