// The page file's layout (little-endian): the page count, the document attributes, the page
// index, the document identification and the page records, at fixed offsets. One place for
// both the writer and the reader.
#pragma once

#include <array>

#include "com/ComTypes.h"

namespace CommonShare::Tlv::Doc {

// The largest page image and compressed page a reader takes.
constexpr DWORD MAX_VALID_UNZIP_PAGESIZE = 0x3FFFFFF;
constexpr DWORD kMaxPageCount = 10000;

constexpr BYTE kTagPageCount = 6;
constexpr BYTE kTagDocAttributes = 17;
constexpr BYTE kTagPage = 9;  // also the tag of index entries and of the identification

constexpr DWORD kRecordHeaderSize = 8;
constexpr DWORD kPageCountRecordSize = 12;
constexpr DWORD kDocAttributesRecordSize = 16;
constexpr DWORD kIndexEntrySize = 24;
constexpr DWORD kDocIdRecordSize = 40;
constexpr DWORD kDocIdValueSize = 32;
constexpr DWORD kPageIndexOffset = kPageCountRecordSize + kDocAttributesRecordSize;  // 28
constexpr ULONGLONG kDocAttributes = 0x048;

constexpr std::array<BYTE, 16> kDocKindId = {0xea, 0x18, 0x5d, 0xc4, 0x23, 0xfa, 0x97, 0x4d,
                                             0x94, 0x5d, 0xcf, 0x95, 0x34, 0xf2, 0xaf, 0xc9};
constexpr std::array<BYTE, 16> kCompletionMarker = {0xf8, 0x73, 0x40, 0x5f, 0x25, 0x7f, 0x19, 0x44,
                                                    0xbf, 0xfc, 0x75, 0x4e, 0xff, 0x1e, 0x3a, 0x2b};

constexpr DWORD DocIdOffset(DWORD dwPageCount) { return kPageIndexOffset + kIndexEntrySize * dwPageCount; }
constexpr DWORD FirstPageOffset(DWORD dwPageCount) { return DocIdOffset(dwPageCount) + kDocIdRecordSize; }

inline DWORD ReadU32(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}
inline void WriteU32(BYTE* p, DWORD v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}
inline void WriteU64(BYTE* p, ULONGLONG v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}
// Tag, three zero bytes, length.
inline void WriteRecordHeader(BYTE* p, BYTE tag, DWORD dwLength) {
    p[0] = tag;
    p[1] = p[2] = p[3] = 0;
    WriteU32(p + 4, dwLength);
}

struct PageIndexEntry {
    DWORD dwPosition = 0;
    DWORD dwLength = 0;       // the record, header included
    DWORD dwValidLength = 0;  // bytes of the record present
    DWORD dwUnzipLength = 0;  // the page image's size
};

inline PageIndexEntry ReadIndexEntry(const BYTE* p) {
    return PageIndexEntry{ReadU32(p + 8), ReadU32(p + 12), ReadU32(p + 16), ReadU32(p + 20)};
}
inline void WriteIndexEntry(BYTE* p, const PageIndexEntry& entry) {
    WriteRecordHeader(p, kTagPage, kIndexEntrySize);
    WriteU32(p + 8, entry.dwPosition);
    WriteU32(p + 12, entry.dwLength);
    WriteU32(p + 16, entry.dwValidLength);
    WriteU32(p + 20, entry.dwUnzipLength);
}

}  // namespace CommonShare::Tlv::Doc
