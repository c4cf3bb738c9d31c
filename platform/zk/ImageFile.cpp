/*
 * Tells PNG, GIF and JPEG apart by their leading bytes, without decoding anything.
 */
#include "zk/ImageFile.h"

#include <cstring>

#include "zk/HostObjects.h"

namespace CxImageHelper {

DWORD FindFormat(CxFile* pFile) {
    if (pFile == nullptr || !pFile->Seek(0, 0)) return kImageFormatUnknown;
    unsigned char head[8] = {};
    // With an item size of 1, n counts bytes; each test below checks it, so a short file cannot
    // match on the zero filling.
    const std::size_t n = pFile->Read(head, 1, sizeof(head));
    pFile->Seek(0, 0);
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 8 && std::memcmp(head, kPng, 8) == 0) return kImageFormatPng;
    if (n >= 4 && std::memcmp(head, "GIF8", 4) == 0) return kImageFormatGif;
    if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return kImageFormatJpeg;
    return kImageFormatUnknown;
}

}  // namespace CxImageHelper
