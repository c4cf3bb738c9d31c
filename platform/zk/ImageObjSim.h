// The image objects of the framework stand-in: made through the plug-in core as ImageObj, their
// decoded pixels readable here.
#pragma once

#include <string>
#include <vector>

#include "com/Export.h"
#include "zk/HostObjects.h"

namespace zk::sim {

// RGB, three bytes a pixel, rows top to bottom without padding.
struct ImagePixels {
    LONG nWidth = 0;
    LONG nHeight = 0;
    std::vector<BYTE> rgb;
};

// A new, empty image object (an object factory for the host core).
FOLIO_EXPORT HRESULT CreateImageObj(REFIID riid, void** ppv);
// The pixels of an image object made here; false for another object or an empty one.
FOLIO_EXPORT bool PixelsOf(IUnknown* pImage, ImagePixels* pPixels);

// Writes a file of `u64Size` bytes (at least its header) that ReadImageFileInfo reads as an
// image of that format (kImageFormatGif, kImageFormatJpeg, kImageFormatPng) and size; any
// other format gives a file of zero bytes. The bytes after the header are zero and take no
// room on the disk. False when the file cannot be written.
FOLIO_EXPORT bool WriteImageFile(const std::string& path, DWORD dwFormat, DWORD dwWidth, DWORD dwHeight,
                                 ULONGLONG u64Size);

}  // namespace zk::sim
