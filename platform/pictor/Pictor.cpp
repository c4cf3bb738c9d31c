/*
 * Holds one decoded picture behind a private structure and moves it between bitmaps, files, byte
 * buffers and the codecs. A file is read whole and passed as bytes to Decode, which picks the
 * codec from the leading bytes; a bitmap's bits are copied out and passed to CreateFromArgb.
 * Saving runs the other way, with Encode producing the bytes that Save then writes. The size and
 * pixel queries and Encode go through the current frame, so without one they report zero or false.
 */
#include "pictor/Pictor.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "hearth/StrConv.h"
#include "pictor/PictorCodecs.h"

namespace {

// Image files are read whole; a larger one is refused unread.
constexpr std::uintmax_t kMaxFileBytes = 256u * 1024 * 1024;

// The size test stands before each comparison, so a short buffer is not read past its end; a
// truncated PNG signature gives unknown.
DWORD FormatOfBytes(const BYTE* p, std::size_t size) {
    if (size >= 2 && p[0] == 'B' && p[1] == 'M') return CXIMAGE_FORMAT_BMP;
    if (size >= 3 && std::memcmp(p, "GIF", 3) == 0) return CXIMAGE_FORMAT_GIF;
    if (size >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return CXIMAGE_FORMAT_JPG;
    static const BYTE kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(p, kPng, 8) == 0) return CXIMAGE_FORMAT_PNG;
    return CXIMAGE_FORMAT_UNKNOWN;
}

}  // namespace

struct CxImage::Impl {
    pictor::Picture picture;
    long nFrame = 0;
    pictor::JpegOptions jpeg;

    // Looks the frame up on each call, so replacing the picture leaves no stale pointer. The null
    // it gives for an empty picture or a number outside the frames is what the other methods test.
    const pictor::Frame* Current() const {
        if (nFrame < 0 || static_cast<std::size_t>(nFrame) >= picture.frames.size()) return nullptr;
        return &picture.frames[static_cast<std::size_t>(nFrame)];
    }
};

CxImage::CxImage() : m_pImpl(std::make_unique<Impl>()) {}
CxImage::~CxImage() = default;

bool CxImage::CreateFromHBITMAP(HBITMAP hBitmap) {
    BITMAP bm{};
    if (hBitmap == nullptr || GetObjectW(hBitmap, sizeof(bm), &bm) != static_cast<int>(sizeof(bm))) return false;
    // Only rows of exactly four bytes a pixel pass, for the bits are then copied in one block as
    // DWORDs with no padding to skip.
    if (bm.bmBitsPixel != 32 || bm.bmWidth <= 0 || bm.bmHeight <= 0 || bm.bmWidthBytes != bm.bmWidth * 4 ||
        !pictor::Fits(static_cast<std::uint64_t>(bm.bmWidth), static_cast<std::uint64_t>(bm.bmHeight)))
        return false;
    std::vector<DWORD> pixels(static_cast<std::size_t>(bm.bmWidth) * static_cast<std::size_t>(bm.bmHeight));
    const LONG bytes = static_cast<LONG>(pixels.size() * 4);
    if (GetBitmapBits(hBitmap, bytes, pixels.data()) != bytes) return false;
    return CreateFromArgb(pixels.data(), static_cast<DWORD>(bm.bmWidth), static_cast<DWORD>(bm.bmHeight));
}

bool CxImage::CreateFromArgb(const DWORD* pPixels, DWORD dwWidth, DWORD dwHeight) {
    if (pPixels == nullptr || !pictor::Fits(dwWidth, dwHeight)) return false;
    // The new picture is built aside and moved in at the end, so refused input leaves the picture
    // held before as it was.
    pictor::Picture picture;
    picture.width = dwWidth;
    picture.height = dwHeight;
    picture.bpp = 24;
    pictor::Frame frame;
    frame.pixels.assign(pPixels, pPixels + std::size_t{dwWidth} * dwHeight);
    // Alpha is filled in because the picture is declared as 24 bits: 0x00102030 is stored as
    // 0xFF102030.
    for (std::uint32_t& p : frame.pixels) p |= 0xFF000000u;
    picture.frames.push_back(std::move(frame));
    m_pImpl->picture = std::move(picture);
    m_pImpl->nFrame = 0;
    return true;
}

bool CxImage::Load(LPCWSTR pszPath, DWORD dwFormat) {
    m_pImpl->picture = pictor::Picture{};
    if (pszPath == nullptr) return false;
    // Opening at the end makes tellg give the file's length, and the read then needs the seek back
    // to the start. A failed tellg gives -1, which the size test refuses along with an empty file.
    std::ifstream file(hearth::WideToUtf8(pszPath), std::ios::binary | std::ios::ate);
    if (!file) return false;
    const std::streamoff size = file.tellg();
    if (size <= 0 || static_cast<std::uintmax_t>(size) > kMaxFileBytes) return false;
    std::vector<BYTE> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
    return Decode(bytes.data(), static_cast<DWORD>(bytes.size()), dwFormat);
}

bool CxImage::Decode(const BYTE* pData, DWORD dwSize, DWORD dwFormat) {
    // The old picture goes first, so a failure at any later step leaves none; the frame number
    // returns to 0 because the old one may lie beyond the new frames.
    m_pImpl->picture = pictor::Picture{};
    m_pImpl->nFrame = 0;
    if (pData == nullptr || dwSize == 0) return false;
    const DWORD dwFound = FormatOfBytes(pData, dwSize);
    if (dwFormat != CXIMAGE_FORMAT_UNKNOWN && dwFormat != dwFound) return false;
    pictor::Picture picture;
    bool ok = false;
    switch (dwFound) {
        case CXIMAGE_FORMAT_BMP:
            ok = pictor::DecodeBmp(pData, dwSize, picture);
            break;
        case CXIMAGE_FORMAT_GIF:
            ok = pictor::DecodeGif(pData, dwSize, picture);
            break;
        case CXIMAGE_FORMAT_JPG:
        case CXIMAGE_FORMAT_PNG:
            ok = pictor::DecodeCompressed(pData, dwSize, picture);
            break;
        default:
            break;
    }
    // The codec fills a local picture, which is taken over only on success.
    if (ok) m_pImpl->picture = std::move(picture);
    return ok;
}

bool CxImage::Encode(DWORD dwFormat, std::vector<BYTE>& out) const {
    out.clear();
    const pictor::Frame* frame = m_pImpl->Current();
    if (frame == nullptr) return false;
    const pictor::Picture& picture = m_pImpl->picture;
    switch (dwFormat) {
        case CXIMAGE_FORMAT_BMP:
            return pictor::EncodeBmp(picture, *frame, out);
        case CXIMAGE_FORMAT_GIF:
            return pictor::EncodeGif(picture, *frame, out);
        case CXIMAGE_FORMAT_JPG:
            return pictor::EncodeJpeg(picture, *frame, m_pImpl->jpeg, out);
        case CXIMAGE_FORMAT_PNG:
            return pictor::EncodePng(picture, *frame, out);
        default:
            return false;
    }
}

bool CxImage::Save(LPCWSTR pszPath, DWORD dwFormat) const {
    std::vector<BYTE> bytes;
    // Encoding comes before the file is opened, so a picture that cannot be encoded leaves an
    // existing file of that name untouched.
    if (pszPath == nullptr || !Encode(dwFormat, bytes)) return false;
    const std::string path = hearth::WideToUtf8(pszPath);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The flush is part of the test because a buffered write may report its failure only then.
    if (file && file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) &&
        file.flush())
        return true;
    file.close();
    std::remove(path.c_str());
    return false;
}

bool CxImage::IsValid() const { return m_pImpl->Current() != nullptr; }
DWORD CxImage::GetWidth() const { return IsValid() ? m_pImpl->picture.width : 0; }
DWORD CxImage::GetHeight() const { return IsValid() ? m_pImpl->picture.height : 0; }
WORD CxImage::GetBpp() const { return IsValid() ? m_pImpl->picture.bpp : 0; }
long CxImage::GetNumFrames() const { return static_cast<long>(m_pImpl->picture.frames.size()); }
long CxImage::GetFrame() const { return m_pImpl->nFrame; }

bool CxImage::SetFrame(long nFrame) {
    if (nFrame < 0 || nFrame >= GetNumFrames()) return false;
    m_pImpl->nFrame = nFrame;
    return true;
}

bool CxImage::IsGrayScale() const {
    const pictor::Frame* frame = m_pImpl->Current();
    if (frame == nullptr) return false;
    const auto grey = [](std::uint32_t p) { return ((p >> 16) & 0xFF) == ((p >> 8) & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF); };
    // At 8 bits the colours come from the palette, so checking its entries replaces checking each
    // pixel; an unused entry that is not grey still makes the answer false.
    const std::vector<std::uint32_t>& colours = m_pImpl->picture.bpp == 8 ? frame->palette : frame->pixels;
    for (std::uint32_t p : colours)
        if (!grey(p)) return false;
    return true;
}

bool CxImage::DecreaseBpp(DWORD dwBits) {
    if (dwBits != 8 || !IsValid()) return false;
    if (m_pImpl->picture.bpp == 8) return true;
    // All frames change together because the depth is stored once for the picture.
    for (pictor::Frame& frame : m_pImpl->picture.frames) pictor::ReduceTo8Bits(frame);
    m_pImpl->picture.bpp = 8;
    return true;
}

void CxImage::SetJpegQuality(BYTE nQuality) { m_pImpl->jpeg.quality = nQuality; }
BYTE CxImage::GetJpegQuality() const { return static_cast<BYTE>(m_pImpl->jpeg.quality); }

void CxImage::SetJpegSampling(BYTE nHorizontal, BYTE nVertical) {
    m_pImpl->jpeg.hSampling = nHorizontal;
    m_pImpl->jpeg.vSampling = nVertical;
}

void CxImage::GetJpegSampling(BYTE* pnHorizontal, BYTE* pnVertical) const {
    if (pnHorizontal != nullptr) *pnHorizontal = static_cast<BYTE>(m_pImpl->jpeg.hSampling);
    if (pnVertical != nullptr) *pnVertical = static_cast<BYTE>(m_pImpl->jpeg.vSampling);
}

DWORD CxImage::GetPixelColor(DWORD x, DWORD y) const {
    const pictor::Frame* frame = m_pImpl->Current();
    if (frame == nullptr || x >= m_pImpl->picture.width || y >= m_pImpl->picture.height) return 0;
    // Rows follow one another without padding: at width 5, x = 2 and y = 1 give index 7.
    return frame->pixels[std::size_t{y} * m_pImpl->picture.width + x];
}
