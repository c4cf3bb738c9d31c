/*
 * Turns BMP, GIF, JPEG and PNG bytes into pictures, and single frames back into such bytes, all in
 * memory. BMP is handled by hand, GIF through giflib with callbacks over a byte buffer, JPEG and
 * PNG writing through their own libraries, while reading those two goes to one shared decoder. A
 * frame carries full pixels beside its palette and indices, and ReduceTo8Bits rewrites the pixels
 * so that the two agree. The decoders hand over a picture only once it is complete; on failure the
 * caller's picture is left alone.
 */
#include "pictor/PictorCodecs.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include <gif_lib.h>
// INT32 is ours (com/ComTypes.h); XMD_H keeps the JPEG library from declaring its own.
#define XMD_H
#include <jpeglib.h>
#include <png.h>

#include "zk/ImageDecode.h"

namespace pictor {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

std::uint32_t Red(std::uint32_t p) { return (p >> 16) & 0xFF; }
std::uint32_t Green(std::uint32_t p) { return (p >> 8) & 0xFF; }
std::uint32_t Blue(std::uint32_t p) { return p & 0xFF; }

// Little-endian fields of the BMP headers.
void Put16(std::vector<BYTE>& out, std::uint32_t v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}
void Put32(std::vector<BYTE>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
std::uint32_t Get16(const BYTE* p) { return p[0] | (std::uint32_t{p[1]} << 8); }
std::uint32_t Get32(const BYTE* p) { return Get16(p) | (Get16(p + 2) << 16); }

constexpr std::size_t kBmpFileHeader = 14;
constexpr std::size_t kBmpInfoHeader = 40;

// RGB bytes of a frame, rows top down.
std::vector<BYTE> RgbOf(const Frame& frame) {
    std::vector<BYTE> rgb(frame.pixels.size() * 3);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        rgb[3 * i] = static_cast<BYTE>(Red(frame.pixels[i]));
        rgb[3 * i + 1] = static_cast<BYTE>(Green(frame.pixels[i]));
        rgb[3 * i + 2] = static_cast<BYTE>(Blue(frame.pixels[i]));
    }
    return rgb;
}

bool IsGrey(std::uint32_t p) { return Red(p) == Green(p) && Green(p) == Blue(p); }

// --- GIF through giflib, to and from memory ---

struct GifReader {
    const BYTE* data;
    std::size_t size;
    // Bytes already handed out; it never passes size, so the subtraction in ReadGifBytes cannot
    // wrap.
    std::size_t pos;
};

int ReadGifBytes(GifFileType* gif, GifByteType* buffer, int length) {
    auto* reader = static_cast<GifReader*>(gif->UserData);
    // Near the end fewer bytes than asked are copied and the shorter count is returned, which
    // giflib takes as a failed read; with 10 bytes left and 255 asked, n is 10.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(length, 0)), reader->size - reader->pos);
    std::memcpy(buffer, reader->data + reader->pos, n);
    reader->pos += n;
    return static_cast<int>(n);
}

int WriteGifBytes(GifFileType* gif, const GifByteType* buffer, int length) {
    auto* out = static_cast<std::vector<BYTE>*>(gif->UserData);
    out->insert(out->end(), buffer, buffer + length);
    return length;
}

struct JpegError {
    // Must stay the first member: the library knows only the address of mgr, and OnJpegError casts
    // it back to the whole structure to find the jump buffer.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};
// The library's own handler ends the process and error_exit must not return, so this jumps back to
// the setjmp in EncodeJpeg, which then sees 1.
void OnJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
void OnJpegMessage(j_common_ptr) {}

}  // namespace

bool Fits(std::uint64_t width, std::uint64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

// Gives the frame a palette and one index for each pixel, then rewrites the pixels to the
// palette's colours. With at most 256 distinct colours only alpha can change; with more, each
// pixel moves to the nearest level of a fixed palette.
void ReduceTo8Bits(Frame& frame) {
    std::map<std::uint32_t, BYTE> exact;
    for (std::uint32_t p : frame.pixels) {
        const std::uint32_t opaque = p | kOpaque;
        if (exact.count(opaque) != 0) continue;
        // Reached only with a 257th colour, since known ones were skipped above; the cleared map
        // marks the exact way as not possible. Exactly 256 colours still fit, numbered 0 to 255 in
        // order of first appearance.
        if (exact.size() == 256) {
            exact.clear();
            break;
        }
        exact.emplace(opaque, static_cast<BYTE>(exact.size()));
    }
    frame.indices.resize(frame.pixels.size());
    if (!exact.empty() || frame.pixels.empty()) {
        frame.palette.assign(exact.size(), 0);
        for (const auto& [colour, index] : exact) frame.palette[index] = colour;
        for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
            frame.indices[i] = exact[frame.pixels[i] | kOpaque];
            frame.pixels[i] = frame.palette[frame.indices[i]];
        }
        return;
    }
    // 3 bits of red and green, 2 of blue; each level the middle of its span, ends included.
    frame.palette.resize(256);
    for (std::uint32_t i = 0; i < 256; ++i) {
        // The index holds red in bits 5 to 7, green in 2 to 4 and blue in 0 and 1. Index 181 has
        // levels 5, 5 and 1, giving 182, 182 and 85.
        const std::uint32_t r = (i >> 5) * 255 / 7, g = ((i >> 2) & 7) * 255 / 7, b = (i & 3) * 255 / 3;
        frame.palette[i] = kOpaque | (r << 16) | (g << 8) | b;
    }
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const std::uint32_t p = frame.pixels[i];
        // Adding 127 rounds to the nearest level: red 100 gives (700 + 127) / 255 = 3, and the
        // palette turns level 3 into 109. A channel of 255 gives 7 for red and green and 3 for
        // blue, so the index stays within 255.
        const std::uint32_t index = ((Red(p) * 7 + 127) / 255 << 5) | ((Green(p) * 7 + 127) / 255 << 2) | ((Blue(p) * 3 + 127) / 255);
        frame.indices[i] = static_cast<BYTE>(index);
        frame.pixels[i] = frame.palette[index];
    }
}

// --- BMP: a file header, an info header, the palette of an 8-bit picture, the rows bottom up
// and each padded to four bytes ---

bool EncodeBmp(const Picture& picture, const Frame& frame, std::vector<BYTE>& out) {
    // Indices are used only when there is one for each pixel; otherwise, and also for a 32-bit
    // picture, 24-bit rows are written and alpha is dropped.
    const bool b8 = picture.bpp == 8 && frame.indices.size() == frame.pixels.size();
    const std::uint32_t bits = b8 ? 8 : 24;
    // Rounds up to four bytes: a width of 5 at 24 bits needs 15 bytes and takes 16.
    const std::uint32_t rowBytes = (picture.width * bits / 8 + 3) & ~3u;
    const std::uint32_t paletteBytes = b8 ? 256 * 4 : 0;
    // The pixels start after both headers and a full palette: 14 + 40 + 1024 = 1078 at 8 bits, 54
    // at 24.
    const std::uint32_t offset = static_cast<std::uint32_t>(kBmpFileHeader + kBmpInfoHeader) + paletteBytes;
    const std::uint64_t total = offset + std::uint64_t{rowBytes} * picture.height;
    if (total > 0xFFFFFFFFu) return false;
    out.clear();
    out.reserve(static_cast<std::size_t>(total));
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<std::uint32_t>(total));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, kBmpInfoHeader);
    Put32(out, picture.width);
    Put32(out, picture.height);  // positive: bottom up
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, 0);  // BI_RGB
    Put32(out, rowBytes * picture.height);
    Put32(out, 2835);  // 72 dots an inch
    Put32(out, 2835);
    Put32(out, b8 ? 256 : 0);
    Put32(out, 0);
    for (std::uint32_t i = 0; b8 && i < 256; ++i) {
        // The header promises 256 entries, so a shorter palette is filled up with black to keep
        // the pixel offset true.
        const std::uint32_t c = i < frame.palette.size() ? frame.palette[i] : 0;
        out.push_back(static_cast<BYTE>(Blue(c)));
        out.push_back(static_cast<BYTE>(Green(c)));
        out.push_back(static_cast<BYTE>(Red(c)));
        out.push_back(0);
    }
    for (std::uint32_t row = picture.height; row-- > 0;) {
        const std::size_t start = out.size();
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            const std::size_t i = std::size_t{row} * picture.width + x;
            if (b8) {
                out.push_back(frame.indices[i]);
            } else {
                out.push_back(static_cast<BYTE>(Blue(frame.pixels[i])));
                out.push_back(static_cast<BYTE>(Green(frame.pixels[i])));
                out.push_back(static_cast<BYTE>(Red(frame.pixels[i])));
            }
        }
        out.resize(start + rowBytes, 0);
    }
    return true;
}

bool DecodeBmp(const BYTE* pData, std::size_t size, Picture& out) {
    if (pData == nullptr || size < kBmpFileHeader + kBmpInfoHeader || pData[0] != 'B' || pData[1] != 'M') return false;
    const BYTE* info = pData + kBmpFileHeader;
    const std::uint32_t offset = Get32(pData + 10);
    const std::uint32_t infoSize = Get32(info);
    const auto width = static_cast<std::int32_t>(Get32(info + 4));
    const auto height = static_cast<std::int32_t>(Get32(info + 8));
    const std::uint32_t planes = Get16(info + 12), bits = Get16(info + 14), compression = Get32(info + 16);
    std::uint32_t colours = Get32(info + 32);
    if (infoSize < kBmpInfoHeader || planes != 1 || compression != 0) return false;
    if (bits != 8 && bits != 24 && bits != 32) return false;
    // A negative height marks rows stored top down; INT32_MIN is refused because its positive
    // value does not fit the type.
    if (width <= 0 || height == 0 || height == INT32_MIN) return false;
    const bool bTopDown = height < 0;
    const std::uint32_t w = static_cast<std::uint32_t>(width);
    const std::uint32_t h = static_cast<std::uint32_t>(bTopDown ? -static_cast<std::int64_t>(height) : height);
    if (!Fits(w, h)) return false;
    const std::uint64_t rowBytes = (std::uint64_t{w} * bits / 8 + 3) & ~std::uint64_t{3};
    // The offset is compared first, so the subtraction cannot wrap, and the pixel rows must lie
    // wholly inside the data.
    if (offset > size || rowBytes * h > size - offset) return false;
    std::vector<std::uint32_t> palette;
    if (bits == 8) {
        // Zero means a full palette in this format, and a count above 256 is cut, as one byte
        // cannot index more.
        if (colours == 0 || colours > 256) colours = 256;
        // The palette starts after the info header's stated length and must end before the pixels,
        // which by the check above keeps it inside the data.
        const std::uint64_t paletteAt = kBmpFileHeader + std::uint64_t{infoSize};
        if (paletteAt + std::uint64_t{colours} * 4 > offset) return false;
        for (std::uint32_t i = 0; i < colours; ++i) {
            const BYTE* q = pData + paletteAt + 4 * i;
            palette.push_back(kOpaque | (std::uint32_t{q[2]} << 16) | (std::uint32_t{q[1]} << 8) | q[0]);
        }
    }
    Frame frame;
    frame.pixels.resize(std::size_t{w} * h);
    if (bits == 8) frame.indices.resize(frame.pixels.size());
    for (std::uint32_t y = 0; y < h; ++y) {
        // Pixels are kept top down, so a bottom-up file is read from its last row: with h = 3, y =
        // 0 takes stored row 2.
        const BYTE* row = pData + offset + rowBytes * (bTopDown ? y : h - 1 - y);
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::size_t i = std::size_t{y} * w + x;
            if (bits == 8) {
                frame.indices[i] = row[x];
                frame.pixels[i] = row[x] < palette.size() ? palette[row[x]] : kOpaque;
            } else {
                const BYTE* q = row + x * (bits / 8);
                const std::uint32_t alpha = bits == 32 ? std::uint32_t{q[3]} << 24 : kOpaque;
                frame.pixels[i] = alpha | (std::uint32_t{q[2]} << 16) | (std::uint32_t{q[1]} << 8) | q[0];
            }
        }
    }
    frame.palette = std::move(palette);
    out = Picture{};
    out.width = w;
    out.height = h;
    out.bpp = static_cast<WORD>(bits);
    out.frames.push_back(std::move(frame));
    return true;
}

// --- GIF ---

bool EncodeGif(const Picture& picture, const Frame& source, std::vector<BYTE>& out) {
    // The picture's own palette; a grey picture keeps its 256 greys; anything else is reduced.
    Frame frame;
    if (picture.bpp == 8 && source.indices.size() == source.pixels.size() && !source.palette.empty()) {
        frame = source;
    } else {
        frame.pixels = source.pixels;
        if (std::all_of(frame.pixels.begin(), frame.pixels.end(), IsGrey)) {
            for (std::uint32_t i = 0; i < 256; ++i) frame.palette.push_back(kOpaque | (i << 16) | (i << 8) | i);
            frame.indices.resize(frame.pixels.size());
            // The grey palette's entry i is grey i, so any channel of the pixel serves as its
            // index.
            for (std::size_t i = 0; i < frame.pixels.size(); ++i) frame.indices[i] = static_cast<BYTE>(Blue(frame.pixels[i]));
        } else {
            ReduceTo8Bits(frame);
        }
    }
    GifColorType colours[256]{};
    for (std::size_t i = 0; i < frame.palette.size() && i < 256; ++i)
        colours[i] = GifColorType{static_cast<GifByteType>(Red(frame.palette[i])),
                                  static_cast<GifByteType>(Green(frame.palette[i])),
                                  static_cast<GifByteType>(Blue(frame.palette[i]))};
    // giflib accepts only a power of two as the size, so the map has 256 entries and those past
    // the palette stay black.
    ColorMapObject* map = GifMakeMapObject(256, colours);
    if (map == nullptr) return false;
    out.clear();
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteGifBytes, &error);
    bool ok = gif != nullptr;
    ok = ok && EGifPutScreenDesc(gif, static_cast<int>(picture.width), static_cast<int>(picture.height), 8, 0, map) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, static_cast<int>(picture.width), static_cast<int>(picture.height), false,
                                nullptr) == GIF_OK;
    for (std::uint32_t y = 0; ok && y < picture.height; ++y)
        ok = EGifPutLine(gif, frame.indices.data() + std::size_t{y} * picture.width, static_cast<int>(picture.width)) ==
             GIF_OK;
    // Closing writes the trailer, so its failure fails the whole encoding; it also runs after an
    // earlier failure to release the handle.
    if (gif != nullptr && EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    GifFreeMapObject(map);
    return ok;
}

bool DecodeGif(const BYTE* pData, std::size_t size, Picture& out) {
    if (pData == nullptr || size < 6 || std::memcmp(pData, "GIF", 3) != 0) return false;
    GifReader reader{pData, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadGifBytes, &error);
    if (gif == nullptr) return false;
    Picture picture;
    bool ok = Fits(static_cast<std::uint64_t>(std::max(gif->SWidth, 0)), static_cast<std::uint64_t>(std::max(gif->SHeight, 0)));
    if (ok) {
        picture.width = static_cast<std::uint32_t>(gif->SWidth);
        picture.height = static_cast<std::uint32_t>(gif->SHeight);
        picture.bpp = 8;
    }
    // One canvas serves the whole file: each image is drawn over what the earlier ones left, and
    // pixels no image has covered are opaque black.
    std::vector<std::uint32_t> canvas(ok ? std::size_t{picture.width} * picture.height : 0, kOpaque);
    std::vector<GifPixelType> line;
    // Transparent index for the next image; -1 equals no pixel value, so nothing is skipped.
    int transparent = -1;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    while (ok && record != TERMINATE_RECORD_TYPE) {
        if (DGifGetRecordType(gif, &record) != GIF_OK) {
            ok = false;
            break;
        }
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            // The block's first byte is its length, so four data bytes put the flags at block[1]
            // and the index at block[4]. Remaining sub-blocks are read to the end, or the next
            // record would start in the middle of the extension.
            ok = DGifGetExtension(gif, &code, &block) == GIF_OK;
            // The graphic control block: bit 0 of its flags, then its transparent index.
            if (ok && code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4)
                transparent = (block[1] & 1) != 0 ? block[4] : -1;
            while (ok && block != nullptr) ok = DGifGetExtensionNext(gif, &block) == GIF_OK;
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif) != GIF_OK) {
            ok = false;
            break;
        }
        const GifImageDesc& desc = gif->Image;
        // Each frame is a whole picture: a GIF of many large frames is refused as one large picture.
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Left < 0 || desc.Top < 0 ||
            std::uint64_t{picture.width} * picture.height * (picture.frames.size() + 1) > kMaxPixels ||
            !Fits(static_cast<std::uint64_t>(desc.Width), static_cast<std::uint64_t>(desc.Height))) {
            ok = false;
            break;
        }
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        line.resize(static_cast<std::size_t>(desc.Width));
        static constexpr int kPassStart[] = {0, 4, 2, 1};
        static constexpr int kPassStep[] = {8, 8, 4, 2};
        const int passes = desc.Interlace ? 4 : 1;
        // An interlaced image stores its rows in four passes: at height 10 they are 0 and 8, then
        // 4, then 2 and 6, then the odd ones.
        for (int pass = 0; ok && pass < passes; ++pass) {
            for (int row = desc.Interlace ? kPassStart[pass] : 0; ok && row < desc.Height;
                 row += desc.Interlace ? kPassStep[pass] : 1) {
                // Each line is read even when it falls below the canvas, since the compressed data
                // must be consumed in order.
                ok = DGifGetLine(gif, line.data(), desc.Width) == GIF_OK;
                const std::int64_t y = std::int64_t{desc.Top} + row;
                for (int x = 0; ok && x < desc.Width && y < picture.height; ++x) {
                    const std::int64_t cx = std::int64_t{desc.Left} + x;
                    if (cx >= picture.width || line[static_cast<std::size_t>(x)] == transparent) continue;
                    const int index = line[static_cast<std::size_t>(x)];
                    std::uint32_t colour = kOpaque;
                    if (map != nullptr && index < map->ColorCount)
                        colour |= (std::uint32_t{map->Colors[index].Red} << 16) |
                                  (std::uint32_t{map->Colors[index].Green} << 8) | map->Colors[index].Blue;
                    canvas[static_cast<std::size_t>(y) * picture.width + static_cast<std::size_t>(cx)] = colour;
                }
            }
        }
        if (ok) {
            Frame frame;
            // A copy of the canvas, because ReduceTo8Bits may change colours and the next image
            // must be drawn over the exact ones.
            frame.pixels = canvas;
            ReduceTo8Bits(frame);
            picture.frames.push_back(std::move(frame));
        }
        // A control block applies only to the one image after it.
        transparent = -1;
    }
    DGifCloseFile(gif, &error);
    if (!ok || picture.frames.empty()) return false;
    out = std::move(picture);
    return true;
}

// --- JPEG and PNG ---

bool EncodeJpeg(const Picture& picture, const Frame& frame, const JpegOptions& options, std::vector<BYTE>& out) {
    const std::vector<BYTE> rgb = RgbOf(frame);
    jpeg_compress_struct cinfo{};
    JpegError error{};
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = OnJpegError;
    error.mgr.output_message = OnJpegMessage;
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // setjmp gives 0 now and 1 when OnJpegError jumps back, so it must stand before the first
    // library call that can fail.
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = picture.width;
    cinfo.image_height = picture.height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and overwrite quality and sampling, so they come after
    // the one and before the others.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(options.quality, 1, 100), TRUE);
    // The defaults store the two colour-difference components at 1 by 1, so 2 by 2 here halves
    // their resolution each way, and 1 by 1 keeps it full.
    cinfo.comp_info[0].h_samp_factor = std::clamp(options.hSampling, 1, 4);
    cinfo.comp_info[0].v_samp_factor = std::clamp(options.vSampling, 1, 4);
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = std::size_t{picture.width} * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        auto row = const_cast<JSAMPROW>(rgb.data() + stride * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Finishing flushes the last bytes and sets buffer and length, so the copy into out has to
    // come later.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    out.assign(buffer, buffer + length);
    std::free(buffer);
    return true;
}

bool EncodePng(const Picture& picture, const Frame& frame, std::vector<BYTE>& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    // B, G, R, A in memory: the 0xAARRGGBB pixels as they are; the alpha only at 32 bits.
    std::vector<std::uint32_t> pixels = frame.pixels;
    if (picture.bpp != 32)
        for (std::uint32_t& p : pixels) p |= kOpaque;
    image.format = picture.bpp == 32 ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    std::vector<BYTE> bgr;
    const void* source = pixels.data();
    if (picture.bpp != 32) {
        bgr.resize(pixels.size() * 3);
        for (std::size_t i = 0; i < pixels.size(); ++i) std::memcpy(&bgr[3 * i], &pixels[i], 3);
        source = bgr.data();
    }
    png_alloc_size_t length = 0;
    // A null target only asks for the size; the second call writes, and length is then what was
    // really used.
    if (!png_image_write_to_memory(&image, nullptr, &length, 0, source, 0, nullptr)) return false;
    out.resize(length);
    if (!png_image_write_to_memory(&image, out.data(), &length, 0, source, 0, nullptr)) return false;
    out.resize(length);
    return true;
}

bool DecodeCompressed(const BYTE* pData, std::size_t size, Picture& out) {
    if (pData == nullptr) return false;
    int width = 0, height = 0;
    Frame frame;
    if (!zk::DecodeArgb(std::vector<BYTE>(pData, pData + size), &width, &height, &frame.pixels)) return false;
    static const BYTE kPng[4] = {0x89, 'P', 'N', 'G'};
    const bool bPng = size >= 4 && std::memcmp(pData, kPng, 4) == 0;
    // Alpha is looked for only in a PNG, and one whose pixels are all opaque becomes a 24-bit
    // picture; a single pixel with alpha 0x80 is enough for 32.
    const bool bAlpha = bPng && std::any_of(frame.pixels.begin(), frame.pixels.end(),
                                            [](std::uint32_t p) { return (p >> 24) != 0xFF; });
    out = Picture{};
    out.width = static_cast<std::uint32_t>(width);
    out.height = static_cast<std::uint32_t>(height);
    out.bpp = bAlpha ? 32 : 24;
    out.frames.push_back(std::move(frame));
    return true;
}

}  // namespace pictor
