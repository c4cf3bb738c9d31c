/*
 * Holds a decoded picture as RGB bytes behind a COM object, and separately writes and reads bare
 * image headers. Both load methods end in Decode, which replaces the held pixels whether it
 * succeeds or not; GetSize and PixelsOf treat an empty pixel array as no picture. WriteImageFile
 * and ReadImageFileInfo share no state but must agree on header offsets, as the first makes files
 * for the second to measure. Such files hold no picture data, only a header and zeros.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <vector>

#include "com/ComObject.h"
#include "hearth/FileUtil.h"
#include "hearth/JMBSTR.h"
#include "zk/ImageDecode.h"
#include "zk/ImageObjSim.h"

namespace {

using zk::DecodeJpeg;

class CImageObj : public com::CComObjectRootEx, public ImageObj {
public:
    FOLIO_COM_MAP(CImageObj, ImageObj)

    HRESULT STDMETHODCALLTYPE LoadFromBuffer(IJMBuffer* pBuffer) override {
        // A refusal here leaves the earlier picture in place, unlike a failed decode, which clears
        // it.
        if (pBuffer == nullptr || pBuffer->GetData() == nullptr || pBuffer->GetSize() == 0) return E_INVALIDARG;
        return Decode(pBuffer->GetData(), pBuffer->GetSize());
    }
    HRESULT STDMETHODCALLTYPE LoadFromFile(LPCWSTR pszPath) override {
        if (pszPath == nullptr || *pszPath == L'\0') return E_INVALIDARG;
        // Stored before the file is opened, so GetFilePath reports the path even when the load
        // fails. LoadFromBuffer does not touch it.
        m_strPath = pszPath;
        const CJMStringW strNative = FS::ConvertToPureFile(m_strPath);
        std::ifstream in(std::filesystem::path(strNative.str()), std::ios::binary);
        std::vector<BYTE> bytes;
        if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes.empty()) {
            m_pixels = zk::sim::ImagePixels{};
            return E_FAIL;
        }
        return Decode(bytes.data(), static_cast<unsigned long>(bytes.size()));
    }
    HRESULT STDMETHODCALLTYPE GetFilePath(BSTR* pbsPath) override {
        if (pbsPath == nullptr) return E_POINTER;
        *pbsPath = CJMBSTR(m_strPath.GetString()).Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSize(SIZE* pSize) override {
        if (pSize == nullptr) return E_POINTER;
        if (m_pixels.rgb.empty()) return E_FAIL;
        *pSize = SIZE{m_pixels.nWidth, m_pixels.nHeight};
        return S_OK;
    }

    const zk::sim::ImagePixels& Pixels() const { return m_pixels; }

private:
    HRESULT Decode(const BYTE* data, unsigned long size) {
        zk::sim::ImagePixels pixels;
        // JPEG goes first because it already yields RGB; DecodeArgb then recognises a PNG by its
        // signature.
        bool ok = DecodeJpeg(data, size, &pixels);
        if (!ok) {
            // A PNG: its colours without the alpha.
            int nWidth = 0, nHeight = 0;
            std::vector<std::uint32_t> argb;
            ok = zk::DecodeArgb(std::vector<BYTE>(data, data + size), &nWidth, &nHeight, &argb) && !argb.empty();
            if (ok) {
                pixels.nWidth = nWidth;
                pixels.nHeight = nHeight;
                pixels.rgb.reserve(argb.size() * 3);
                // The shifts drop the top byte: 0xFF102030 becomes 0x10, 0x20, 0x30.
                for (const std::uint32_t px : argb)
                    pixels.rgb.insert(pixels.rgb.end(), {static_cast<BYTE>(px >> 16), static_cast<BYTE>(px >> 8),
                                                         static_cast<BYTE>(px)});
            }
        }
        m_pixels = ok ? std::move(pixels) : zk::sim::ImagePixels{};
        return ok ? S_OK : E_FAIL;
    }

    zk::sim::ImagePixels m_pixels;
    CJMStringW m_strPath;
};

}  // namespace

namespace zk::sim {

HRESULT CreateImageObj(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    CJMComPtr<com::CComObjectNoLock<CImageObj>> image;
    const HRESULT hr = com::MakeObject(image);
    if (FAILED(hr)) return hr;
    return image->QueryInterface(riid, ppv);
}

bool PixelsOf(IUnknown* pImage, ImagePixels* pPixels) {
    if (pImage == nullptr || pPixels == nullptr) return false;
    CJMComPtr<ImageObj> image;
    if (FAILED(pImage->QueryInterface(com::IidOf<ImageObj>(), reinterpret_cast<void**>(&image)))) return false;
    // Only this class has Pixels(), so another implementation of ImageObj ends here as false, with
    // *pPixels unchanged.
    auto* impl = dynamic_cast<CImageObj*>(image.p());
    if (impl == nullptr || impl->Pixels().rgb.empty()) return false;
    *pPixels = impl->Pixels();
    return true;
}

bool WriteImageFile(const std::string& path, DWORD dwFormat, DWORD dwWidth, DWORD dwHeight, ULONGLONG u64Size) {
    // Picks one byte of a number: for 0x0140, shift 8 gives 0x01 and shift 0 gives 0x40.
    auto b8 = [](DWORD v, int shift) { return static_cast<BYTE>((v >> shift) & 0xFF); };
    std::vector<BYTE> head;
    if (dwFormat == kImageFormatGif) {
        // GIF stores its sides low byte first in 16 bits, and JPEG high byte first in 16 bits, so
        // a side above 65535 loses its upper part in both. PNG has 32 bits for each.
        head = {'G', 'I', 'F', '8', '9', 'a', b8(dwWidth, 0), b8(dwWidth, 8), b8(dwHeight, 0), b8(dwHeight, 8)};
    } else if (dwFormat == kImageFormatJpeg) {
        // Start of image, an application segment, then the frame header with height and width.
        head = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11, 0x08,
                b8(dwHeight, 8), b8(dwHeight, 0), b8(dwWidth, 8), b8(dwWidth, 0), 0x03};
    } else if (dwFormat == kImageFormatPng) {
        // Signature, chunk length 13 and "IHDR" fill 16 bytes, which puts the width at 16 and the
        // height at 20, where ReadImageFileInfo looks.
        head = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 'I', 'H', 'D', 'R',
                b8(dwWidth, 24), b8(dwWidth, 16), b8(dwWidth, 8), b8(dwWidth, 0),
                b8(dwHeight, 24), b8(dwHeight, 16), b8(dwHeight, 8), b8(dwHeight, 0)};
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    {
        // The inner block closes the stream, so the header is on file before resize_file changes
        // the length.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
        if (!out) return false;
    }
    // The file only ever grows here; a size below the header's length leaves the whole header.
    if (u64Size > head.size()) std::filesystem::resize_file(path, u64Size, ec);
    return !ec;
}

}  // namespace zk::sim

namespace {

// These helpers do not check the range; callers make sure the bytes exist. Big16 turns 0x01 0x40
// into 320, while Little16 needs 0x40 0x01 for the same value.
DWORD Big16(const std::vector<BYTE>& b, std::size_t at) { return (DWORD{b[at]} << 8) | b[at + 1]; }
DWORD Big32(const std::vector<BYTE>& b, std::size_t at) { return (Big16(b, at) << 16) | Big16(b, at + 2); }
DWORD Little16(const std::vector<BYTE>& b, std::size_t at) { return (DWORD{b[at + 1]} << 8) | b[at]; }

// The frame size of a JPEG: the first start-of-frame marker's height and width.
bool JpegSize(const std::vector<BYTE>& b, DWORD* pWidth, DWORD* pHeight) {
    // Starts after the two-byte start-of-image marker. In a file from WriteImageFile, the segment
    // at 2 has length 4, so the next marker is at 2 + 2 + 4 = 8; its height is at 13 and its width
    // at 15.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return false;
        const BYTE marker = b[at + 1];
        // Extra 0xFF bytes may pad the space before a marker, so move on one byte and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const DWORD length = Big16(b, at + 2);
        // 0xC4, 0xC8 and 0xCC lie in the frame range but are not frame headers: Huffman tables, a
        // reserved code and arithmetic coding settings.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return false;
            *pHeight = Big16(b, at + 5);
            *pWidth = Big16(b, at + 7);
            return true;
        }
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

}  // namespace

BOOL ReadImageFileInfo(LPCWSTR pszPath, DWORD* pdwFormat, DWORD* pdwWidth, DWORD* pdwHeight) {
    if (pszPath == nullptr || pdwFormat == nullptr || pdwWidth == nullptr || pdwHeight == nullptr) return FALSE;
    const CJMStringW strNative = FS::ConvertToPureFile(CJMStringW(pszPath));
    std::ifstream in(std::filesystem::path(strNative.str()), std::ios::binary);
    if (!in) return FALSE;
    // Headers sit near the start; a JPEG's frame marker may follow large metadata.
    constexpr std::size_t kHead = 1 << 20;
    std::vector<BYTE> b(kHead);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    // Cuts the buffer to what was read, so the size checks below see the file's real length and
    // not the zero filling.
    b.resize(static_cast<std::size_t>(in.gcount()));
    *pdwFormat = kImageFormatUnknown;
    *pdwWidth = 0;
    *pdwHeight = 0;
    static const BYTE kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= 10 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F' && b[3] == '8') {
        *pdwFormat = kImageFormatGif;
        *pdwWidth = Little16(b, 6);
        *pdwHeight = Little16(b, 8);
    } else if (b.size() >= 24 && std::equal(kPng, kPng + 8, b.begin())) {
        *pdwFormat = kImageFormatPng;
        *pdwWidth = Big32(b, 16);
        *pdwHeight = Big32(b, 20);
    } else if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        *pdwFormat = kImageFormatJpeg;
        // When no frame header turns up in the bytes read, the answer is still TRUE and JPEG, with
        // 0 x 0.
        DWORD w = 0, h = 0;
        if (JpegSize(b, &w, &h)) {
            *pdwWidth = w;
            *pdwHeight = h;
        }
    }
    return TRUE;
}
