#include <csetjmp>
#include <cstdio>

// INT32 is ours (com/ComTypes.h); XMD_H keeps the JPEG library from declaring its own.
#define XMD_H
#include <jpeglib.h>

#include "com/ComObject.h"
#include "zk/ImageObjSim.h"

namespace {

// An error manager that returns to the decoder instead of ending the process.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
void OnJpegMessage(j_common_ptr) {}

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

class CImageObj : public com::CComObjectRootEx, public ImageObj {
public:
    FOLIO_COM_MAP(CImageObj, ImageObj)

    HRESULT STDMETHODCALLTYPE LoadFromBuffer(IJMBuffer* pBuffer) override {
        if (pBuffer == nullptr || pBuffer->GetData() == nullptr || pBuffer->GetSize() == 0) return E_INVALIDARG;
        zk::sim::ImagePixels pixels;
        const bool ok = DecodeJpeg(pBuffer->GetData(), pBuffer->GetSize(), &pixels);
        m_pixels = ok ? std::move(pixels) : zk::sim::ImagePixels{};
        return ok ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE GetSize(SIZE* pSize) override {
        if (pSize == nullptr) return E_POINTER;
        if (m_pixels.rgb.empty()) return E_FAIL;
        *pSize = SIZE{m_pixels.nWidth, m_pixels.nHeight};
        return S_OK;
    }

    const zk::sim::ImagePixels& Pixels() const { return m_pixels; }

private:
    zk::sim::ImagePixels m_pixels;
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
    auto* impl = dynamic_cast<CImageObj*>(image.p());
    if (impl == nullptr || impl->Pixels().rgb.empty()) return false;
    *pPixels = impl->Pixels();
    return true;
}

}  // namespace zk::sim
