// The fuzzer's bytes read front to back as small values; past the end every read gives 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "com/ComTypes.h"

class CFuzzInput {
public:
    CFuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    BYTE Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // Big-endian, as the bytes stand.
    DWORD DWord() {
        DWORD v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
        return v;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};
