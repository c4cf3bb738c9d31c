// The fuzzer's bytes read front to back as small values; past the end every read gives 0.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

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
    ULONGLONG U64() {
        ULONGLONG v = 0;
        for (int i = 0; i < 8; ++i) v = (v << 8) | Byte();
        return v;
    }
    // A length byte, then up to that many bytes.
    std::vector<BYTE> Bytes() {
        const std::size_t n = Byte();
        std::vector<BYTE> out;
        for (std::size_t i = 0; i < n && m_pos < m_size; ++i) out.push_back(Byte());
        return out;
    }
    // Whatever is left, without reading it.
    std::vector<BYTE> Rest() const { return std::vector<BYTE>(m_data + std::min(m_pos, m_size), m_data + m_size); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};
