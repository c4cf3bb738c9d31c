// The framework's picture decoders (JPEG through libjpeg, PNG through libpng).
#pragma once

#include <cstdint>
#include <vector>

#include "com/ComTypes.h"
#include "zk/ImageObjSim.h"

namespace zk {

// RGB pixels of JPEG bytes; false for bytes that are no JPEG picture or one larger than 16384
// on a side or 64 Mi pixels in all (checked before its pixels are made).
bool DecodeJpeg(const BYTE* data, unsigned long size, sim::ImagePixels* out);

// 0xAARRGGBB pixels, rows top down, of a PNG (its alpha kept) or a JPEG (opaque); false for
// anything else or a picture larger than a JPEG may be.
bool DecodeArgb(const std::vector<BYTE>& bytes, int* pWidth, int* pHeight, std::vector<std::uint32_t>* pPixels);

}  // namespace zk
