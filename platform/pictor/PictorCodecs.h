// The image library's file codecs over one frame's pixels. The BMP and GIF codecs are the
// library's; JPEG and PNG pictures are read by the framework's decoders (zk/ImageDecode.h)
// and written through libjpeg and libpng.
#pragma once

#include <cstdint>
#include <vector>

#include "win/WinTypes.h"

namespace pictor {

// Pictures are bounded before their pixels are made: a header can claim any size.
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::uint64_t kMaxPixels = 1ull << 26;
bool Fits(std::uint64_t width, std::uint64_t height);

struct Frame {
    std::vector<std::uint32_t> pixels;   // 0xAARRGGBB, rows top down
    std::vector<std::uint32_t> palette;  // of an 8-bit frame
    std::vector<BYTE> indices;           // of an 8-bit frame, one a pixel
};

struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    WORD bpp = 0;
    std::vector<Frame> frames;
};

struct JpegOptions {
    int quality = 75;
    int hSampling = 2;
    int vSampling = 2;
};

bool EncodeBmp(const Picture& picture, const Frame& frame, std::vector<BYTE>& out);
bool EncodeGif(const Picture& picture, const Frame& frame, std::vector<BYTE>& out);
bool EncodeJpeg(const Picture& picture, const Frame& frame, const JpegOptions& options, std::vector<BYTE>& out);
bool EncodePng(const Picture& picture, const Frame& frame, std::vector<BYTE>& out);

bool DecodeBmp(const BYTE* pData, std::size_t size, Picture& out);
bool DecodeGif(const BYTE* pData, std::size_t size, Picture& out);
// JPEG and PNG.
bool DecodeCompressed(const BYTE* pData, std::size_t size, Picture& out);

// Gives an 8-bit frame its palette and indices: the frame's own colours when there are at
// most 256 of them, else an even spread (8 reds, 8 greens, 4 blues); its pixels become the
// palette's colours.
void ReduceTo8Bits(Frame& frame);

}  // namespace pictor
