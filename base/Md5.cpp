#include "base/Md5.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Folio {

namespace {

// One step: a += F(b, c, d) + word + constant, rotated by s, plus b. The rounds are written
// out in full so the compiler keeps the state in registers and folds every constant; the word
// and the constant are added first, while F still waits for b.
#define FOLIO_MD5_STEP(F, a, b, c, d, x, t, s) \
    a += (x) + (t);                          \
    a += F(b, c, d);                         \
    a = ((a << (s)) | (a >> (32 - (s)))) + (b)

// The round functions, in the forms with the fewest operations on b's path. G's two terms never
// share a bit, so they are added apart: the one without b is ready a step early.
#define FOLIO_MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define FOLIO_MD5_G(x, y, z) (((y) & ~(z)) + ((x) & (z)))
#define FOLIO_MD5_H(x, y, z) ((x) ^ (y) ^ (z))
#define FOLIO_MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))

inline DWORD LoadLittleEndian(const BYTE* p) {
    if constexpr (std::endian::native == std::endian::little) {
        DWORD v;
        std::memcpy(&v, p, sizeof v);
        return v;
    } else {
        return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
               (static_cast<DWORD>(p[3]) << 24);
    }
}

void Transform(DWORD (&state)[4], const BYTE* block) {
    DWORD m[16];
    for (int i = 0; i < 16; ++i) m[i] = LoadLittleEndian(block + 4 * i);
    DWORD a = state[0], b = state[1], c = state[2], d = state[3];

    FOLIO_MD5_STEP(FOLIO_MD5_F, a, b, c, d, m[0], 0xd76aa478, 7);
    FOLIO_MD5_STEP(FOLIO_MD5_F, d, a, b, c, m[1], 0xe8c7b756, 12);
    FOLIO_MD5_STEP(FOLIO_MD5_F, c, d, a, b, m[2], 0x242070db, 17);
    FOLIO_MD5_STEP(FOLIO_MD5_F, b, c, d, a, m[3], 0xc1bdceee, 22);
    FOLIO_MD5_STEP(FOLIO_MD5_F, a, b, c, d, m[4], 0xf57c0faf, 7);
    FOLIO_MD5_STEP(FOLIO_MD5_F, d, a, b, c, m[5], 0x4787c62a, 12);
    FOLIO_MD5_STEP(FOLIO_MD5_F, c, d, a, b, m[6], 0xa8304613, 17);
    FOLIO_MD5_STEP(FOLIO_MD5_F, b, c, d, a, m[7], 0xfd469501, 22);
    FOLIO_MD5_STEP(FOLIO_MD5_F, a, b, c, d, m[8], 0x698098d8, 7);
    FOLIO_MD5_STEP(FOLIO_MD5_F, d, a, b, c, m[9], 0x8b44f7af, 12);
    FOLIO_MD5_STEP(FOLIO_MD5_F, c, d, a, b, m[10], 0xffff5bb1, 17);
    FOLIO_MD5_STEP(FOLIO_MD5_F, b, c, d, a, m[11], 0x895cd7be, 22);
    FOLIO_MD5_STEP(FOLIO_MD5_F, a, b, c, d, m[12], 0x6b901122, 7);
    FOLIO_MD5_STEP(FOLIO_MD5_F, d, a, b, c, m[13], 0xfd987193, 12);
    FOLIO_MD5_STEP(FOLIO_MD5_F, c, d, a, b, m[14], 0xa679438e, 17);
    FOLIO_MD5_STEP(FOLIO_MD5_F, b, c, d, a, m[15], 0x49b40821, 22);

    FOLIO_MD5_STEP(FOLIO_MD5_G, a, b, c, d, m[1], 0xf61e2562, 5);
    FOLIO_MD5_STEP(FOLIO_MD5_G, d, a, b, c, m[6], 0xc040b340, 9);
    FOLIO_MD5_STEP(FOLIO_MD5_G, c, d, a, b, m[11], 0x265e5a51, 14);
    FOLIO_MD5_STEP(FOLIO_MD5_G, b, c, d, a, m[0], 0xe9b6c7aa, 20);
    FOLIO_MD5_STEP(FOLIO_MD5_G, a, b, c, d, m[5], 0xd62f105d, 5);
    FOLIO_MD5_STEP(FOLIO_MD5_G, d, a, b, c, m[10], 0x02441453, 9);
    FOLIO_MD5_STEP(FOLIO_MD5_G, c, d, a, b, m[15], 0xd8a1e681, 14);
    FOLIO_MD5_STEP(FOLIO_MD5_G, b, c, d, a, m[4], 0xe7d3fbc8, 20);
    FOLIO_MD5_STEP(FOLIO_MD5_G, a, b, c, d, m[9], 0x21e1cde6, 5);
    FOLIO_MD5_STEP(FOLIO_MD5_G, d, a, b, c, m[14], 0xc33707d6, 9);
    FOLIO_MD5_STEP(FOLIO_MD5_G, c, d, a, b, m[3], 0xf4d50d87, 14);
    FOLIO_MD5_STEP(FOLIO_MD5_G, b, c, d, a, m[8], 0x455a14ed, 20);
    FOLIO_MD5_STEP(FOLIO_MD5_G, a, b, c, d, m[13], 0xa9e3e905, 5);
    FOLIO_MD5_STEP(FOLIO_MD5_G, d, a, b, c, m[2], 0xfcefa3f8, 9);
    FOLIO_MD5_STEP(FOLIO_MD5_G, c, d, a, b, m[7], 0x676f02d9, 14);
    FOLIO_MD5_STEP(FOLIO_MD5_G, b, c, d, a, m[12], 0x8d2a4c8a, 20);

    FOLIO_MD5_STEP(FOLIO_MD5_H, a, b, c, d, m[5], 0xfffa3942, 4);
    FOLIO_MD5_STEP(FOLIO_MD5_H, d, a, b, c, m[8], 0x8771f681, 11);
    FOLIO_MD5_STEP(FOLIO_MD5_H, c, d, a, b, m[11], 0x6d9d6122, 16);
    FOLIO_MD5_STEP(FOLIO_MD5_H, b, c, d, a, m[14], 0xfde5380c, 23);
    FOLIO_MD5_STEP(FOLIO_MD5_H, a, b, c, d, m[1], 0xa4beea44, 4);
    FOLIO_MD5_STEP(FOLIO_MD5_H, d, a, b, c, m[4], 0x4bdecfa9, 11);
    FOLIO_MD5_STEP(FOLIO_MD5_H, c, d, a, b, m[7], 0xf6bb4b60, 16);
    FOLIO_MD5_STEP(FOLIO_MD5_H, b, c, d, a, m[10], 0xbebfbc70, 23);
    FOLIO_MD5_STEP(FOLIO_MD5_H, a, b, c, d, m[13], 0x289b7ec6, 4);
    FOLIO_MD5_STEP(FOLIO_MD5_H, d, a, b, c, m[0], 0xeaa127fa, 11);
    FOLIO_MD5_STEP(FOLIO_MD5_H, c, d, a, b, m[3], 0xd4ef3085, 16);
    FOLIO_MD5_STEP(FOLIO_MD5_H, b, c, d, a, m[6], 0x04881d05, 23);
    FOLIO_MD5_STEP(FOLIO_MD5_H, a, b, c, d, m[9], 0xd9d4d039, 4);
    FOLIO_MD5_STEP(FOLIO_MD5_H, d, a, b, c, m[12], 0xe6db99e5, 11);
    FOLIO_MD5_STEP(FOLIO_MD5_H, c, d, a, b, m[15], 0x1fa27cf8, 16);
    FOLIO_MD5_STEP(FOLIO_MD5_H, b, c, d, a, m[2], 0xc4ac5665, 23);

    FOLIO_MD5_STEP(FOLIO_MD5_I, a, b, c, d, m[0], 0xf4292244, 6);
    FOLIO_MD5_STEP(FOLIO_MD5_I, d, a, b, c, m[7], 0x432aff97, 10);
    FOLIO_MD5_STEP(FOLIO_MD5_I, c, d, a, b, m[14], 0xab9423a7, 15);
    FOLIO_MD5_STEP(FOLIO_MD5_I, b, c, d, a, m[5], 0xfc93a039, 21);
    FOLIO_MD5_STEP(FOLIO_MD5_I, a, b, c, d, m[12], 0x655b59c3, 6);
    FOLIO_MD5_STEP(FOLIO_MD5_I, d, a, b, c, m[3], 0x8f0ccc92, 10);
    FOLIO_MD5_STEP(FOLIO_MD5_I, c, d, a, b, m[10], 0xffeff47d, 15);
    FOLIO_MD5_STEP(FOLIO_MD5_I, b, c, d, a, m[1], 0x85845dd1, 21);
    FOLIO_MD5_STEP(FOLIO_MD5_I, a, b, c, d, m[8], 0x6fa87e4f, 6);
    FOLIO_MD5_STEP(FOLIO_MD5_I, d, a, b, c, m[15], 0xfe2ce6e0, 10);
    FOLIO_MD5_STEP(FOLIO_MD5_I, c, d, a, b, m[6], 0xa3014314, 15);
    FOLIO_MD5_STEP(FOLIO_MD5_I, b, c, d, a, m[13], 0x4e0811a1, 21);
    FOLIO_MD5_STEP(FOLIO_MD5_I, a, b, c, d, m[4], 0xf7537e82, 6);
    FOLIO_MD5_STEP(FOLIO_MD5_I, d, a, b, c, m[11], 0xbd3af235, 10);
    FOLIO_MD5_STEP(FOLIO_MD5_I, c, d, a, b, m[2], 0x2ad7d2bb, 15);
    FOLIO_MD5_STEP(FOLIO_MD5_I, b, c, d, a, m[9], 0xeb86d391, 21);

    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

#undef FOLIO_MD5_STEP
#undef FOLIO_MD5_F
#undef FOLIO_MD5_G
#undef FOLIO_MD5_H
#undef FOLIO_MD5_I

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
    // The 0x80 marker, zeros, and the length in bits (64-bit little-endian) in the last 8 bytes
    // of a block: one more block when the marker leaves no room for the length.
    const ULONGLONG bits = m_u64Size * 8u;
    m_block[m_nUsed++] = 0x80;
    if (m_nUsed > 56) {
        std::memset(m_block + m_nUsed, 0, sizeof m_block - m_nUsed);
        Transform(m_state, m_block);
        m_nUsed = 0;
    }
    std::memset(m_block + m_nUsed, 0, 56 - m_nUsed);
    for (int i = 0; i < 8; ++i) m_block[56 + i] = static_cast<BYTE>(bits >> (8 * i));
    Transform(m_state, m_block);
    m_nUsed = 0;
    // The state words little-endian, in one copy where that is the native order.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(digest, m_state, sizeof digest);
    } else {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) digest[i * 4 + j] = static_cast<BYTE>(m_state[i] >> (8 * j));
    }
}

void Md5Digest(const BYTE* data, std::size_t size, BYTE (&digest)[16]) {
    CMd5 md5;
    md5.Update(data, size);
    md5.Final(digest);
}

}  // namespace Folio
