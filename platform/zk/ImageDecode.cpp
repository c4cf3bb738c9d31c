// The framework's picture decoders.
#include "zk/ImageDecode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

// INT32 is ours (com/ComTypes.h); XMD_H keeps the JPEG library from declaring its own.
#define XMD_H
#include <jpeglib.h>
#include <png.h>

namespace zk {

namespace {

// Pictures are bounded before their pixels are made: a header can claim any size.
constexpr unsigned kMaxSide = 16384;
constexpr unsigned long long kMaxPixels = 1ull << 26;

bool Fits(unsigned long long width, unsigned long long height) {
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

// An error manager that returns to the decoder instead of ending the process.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
void OnJpegMessage(j_common_ptr) {}

}  // namespace

// Decodes into `pixels`, which must be sized by the caller once the header is known; plain C
// data only between setjmp and longjmp.
bool DecodeJpeg(const BYTE* data, unsigned long size, zk::sim::ImagePixels* out) {
    jpeg_decompress_struct cinfo{};
    JpegError error{};
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = OnJpegError;
    error.mgr.output_message = OnJpegMessage;
    BYTE* volatile pixels = nullptr;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        delete[] pixels;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const JDIMENSION width = cinfo.output_width;
    const JDIMENSION height = cinfo.output_height;
    if (!Fits(width, height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    pixels = new BYTE[stride * height];
    while (cinfo.output_scanline < height) {
        JSAMPROW row = pixels + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    out->nWidth = static_cast<LONG>(width);
    out->nHeight = static_cast<LONG>(height);
    out->rgb.assign(pixels, pixels + stride * height);
    delete[] pixels;
    return true;
}


bool DecodeArgb(const std::vector<BYTE>& bytes, int* pWidth, int* pHeight, std::vector<std::uint32_t>* pPixels) {
    if (pWidth == nullptr || pHeight == nullptr || pPixels == nullptr || bytes.size() < 8) return false;
    static const BYTE kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(bytes.data(), kPng, 8) == 0) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
        if (!Fits(image.width, image.height)) {
            png_image_free(&image);
            return false;
        }
        // B, G, R, A in memory: a 32-bit 0xAARRGGBB on this machine.
        image.format = PNG_FORMAT_BGRA;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
            png_image_free(&image);
            return false;
        }
        *pWidth = static_cast<int>(image.width);
        *pHeight = static_cast<int>(image.height);
        *pPixels = std::move(pixels);
        return true;
    }
    sim::ImagePixels rgb;
    if (!DecodeJpeg(bytes.data(), static_cast<unsigned long>(bytes.size()), &rgb)) return false;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(rgb.nWidth) * rgb.nHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | (std::uint32_t{rgb.rgb[3 * i]} << 16) | (std::uint32_t{rgb.rgb[3 * i + 1]} << 8) |
                    rgb.rgb[3 * i + 2];
    *pWidth = rgb.nWidth;
    *pHeight = rgb.nHeight;
    *pPixels = std::move(pixels);
    return true;
}

}  // namespace zk
