/*
 * Wraps a C stdio stream in a reference-counted COM object. CreateFileW makes the object, opens
 * the stream in it and gives out the interface only when both steps worked. The stream methods
 * therefore use m_file without a null check, and they share its single position.
 */
#include "hearth/JMFile.h"

#include <cstdio>
#include <filesystem>

#include "com/ComObject.h"
#include "hearth/FileUtil.h"

namespace {

class CJMFileImpl : public com::CComObjectRootEx, public IJMFile {
public:
    FOLIO_COM_MAP(CJMFileImpl, IJMFile)

    ~CJMFileImpl() {
        if (m_file != nullptr) std::fclose(m_file);
    }
    bool Open(const std::filesystem::path& native, DWORD dwMode) {
        const bool bRead = (dwMode & kJMFileRead) != 0, bWrite = (dwMode & kJMFileWrite) != 0;
        if (!bRead && !bWrite) return false;
        // The write bit decides first: 0x20 gives rb, 0x40 gives wb, and 0x60 gives w+b, which
        // empties an existing file even though reading was asked for too.
        m_file = std::fopen(native.c_str(), bWrite ? (bRead ? "w+b" : "wb") : "rb");
        return m_file != nullptr;
    }

    HRESULT STDMETHODCALLTYPE Read(IJMBuffer* pBuffer, DWORD* pdwRead) override {
        if (pBuffer == nullptr || pdwRead == nullptr) return E_POINTER;
        *pdwRead = static_cast<DWORD>(std::fread(pBuffer->GetData(), 1, pBuffer->GetSize(), m_file));
        // A short read is no error: with 10 bytes left and a 64-byte buffer the count is 10 and
        // the result S_OK.
        return std::ferror(m_file) ? E_FAIL : S_OK;
    }
    HRESULT STDMETHODCALLTYPE Write(IJMBuffer* pBuffer, DWORD* pdwWritten) override {
        if (pBuffer == nullptr || pdwWritten == nullptr) return E_POINTER;
        *pdwWritten = static_cast<DWORD>(std::fwrite(pBuffer->GetData(), 1, pBuffer->GetSize(), m_file));
        return *pdwWritten == pBuffer->GetSize() ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Seek(LONGLONG llOffset, INT nOrigin, INT* pnResult) override {
        if (pnResult == nullptr) return E_POINTER;
        const int whence = nOrigin == 1 ? SEEK_CUR : nOrigin == 2 ? SEEK_END : SEEK_SET;
        *pnResult = (nOrigin >= 0 && nOrigin <= 2 && ::fseeko(m_file, llOffset, whence) == 0) ? 0 : -1;
        // S_OK even when nothing moved, so callers must look at *pnResult.
        return S_OK;
    }
    LONGLONG STDMETHODCALLTYPE Tell() override { return ::ftello(m_file); }
    LONGLONG STDMETHODCALLTYPE Size() override {
        // The size is the offset at the end, so the current position is kept first and sought
        // again afterwards.
        const off_t at = ::ftello(m_file);
        if (at < 0 || ::fseeko(m_file, 0, SEEK_END) != 0) return -1;
        const off_t end = ::ftello(m_file);
        ::fseeko(m_file, at, SEEK_SET);
        return end;
    }

private:
    std::FILE* m_file = nullptr;
};

}  // namespace

namespace FS {

CJMComPtr<IJMFile> CreateFileW(const CJMStringW& path, DWORD dwMode) {
    CJMComPtr<com::CComObjectNoLock<CJMFileImpl>> obj;
    if (FAILED(com::MakeObject(obj))) return CJMComPtr<IJMFile>();
    if (!obj->Open(std::filesystem::path(ConvertToPureFile(path).str()), dwMode)) return CJMComPtr<IJMFile>();
    return CJMComPtr<IJMFile>(static_cast<IJMFile*>(obj.p()));
}

}  // namespace FS
