// The byte streams of page files: a block of bytes with a cursor (ITlv), and the page-file
// reader over it (IDocTlv).
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

namespace CommonShare::Tlv {

struct ITlv : IUnknown {
    // Maps an existing file whatever the flags; otherwise, with flag bit 0 or 1, creates one of
    // the bag's "dwInitializeSize" bytes.
    virtual HRESULT STDMETHODCALLTYPE Open(LPCWSTR pszPath, DWORD dwFlags, IJMData* pData) = 0;
    // Reads and writes the caller's memory from now on, never freeing it.
    virtual HRESULT STDMETHODCALLTYPE SetData(BYTE* pData, DWORD dwSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    // min(destination size, count, bytes left) bytes from the position; E_FAIL at the end.
    virtual HRESULT STDMETHODCALLTYPE Read(BYTE* pDest, DWORD dwDestSize, DWORD dwCount, DWORD* pdwDone) = 0;
    // The same into the data; the data never grows.
    virtual HRESULT STDMETHODCALLTYPE Write(const BYTE* pSource, DWORD dwSourceSize, DWORD dwCount, DWORD* pdwDone) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsEnd(BOOL* pbEnd) = 0;
    virtual HRESULT STDMETHODCALLTYPE Seek(DWORD dwPosition) = 0;
};

namespace Doc {

struct IDocTlv : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE LoadHeader() = 0;
    // Sets *pbDone to 1 when the completion marker is there; leaves it otherwise.
    virtual HRESULT STDMETHODCALLTYPE IsDocComplete(BOOL* pbDone) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsPageValid(DWORD dwIndex, BOOL* pbValid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTotalPageCount(DWORD* pdwCount) = 0;
    // The page as a host image object, and optionally a JPEG file holding it.
    virtual HRESULT STDMETHODCALLTYPE GetPageData(DWORD dwIndex, IUnknown** ppImage, BSTR* pbsPath) = 0;
};

}  // namespace Doc

}  // namespace CommonShare::Tlv

FOLIO_DECLARE_IID(CommonShare::Tlv::ITlv, "{8D9B0ED3-C247-4FD7-87E6-0E51328B0712}");
FOLIO_DECLARE_IID(CommonShare::Tlv::Doc::IDocTlv, "{EA12DDB0-E866-4398-BDFE-FBA306FE0E8B}");
