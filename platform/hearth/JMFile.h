// The host's file objects over the machine's real files, named by host paths.
#pragma once

#include "com/Export.h"
#include "hearth/JMData.h"
#include "com/ComPtr.h"
#include "hearth/JMString.h"

// Open modes of FS::CreateFileW; a mode without either bit opens nothing.
constexpr DWORD kJMFileRead = 0x20;   // an existing file, for reading
constexpr DWORD kJMFileWrite = 0x40;  // created or emptied, for writing (with kJMFileRead also read)

// An open file; closed when the last reference goes.
struct IJMFile : IUnknown {
    // Reads up to the buffer's size into it; the count read goes to pdwRead (0 at the end).
    virtual HRESULT STDMETHODCALLTYPE Read(IJMBuffer* pBuffer, DWORD* pdwRead) = 0;
    // Writes the whole buffer; the count written goes to pdwWritten.
    virtual HRESULT STDMETHODCALLTYPE Write(IJMBuffer* pBuffer, DWORD* pdwWritten) = 0;
    // Moves the position (origin 0 start, 1 current, 2 end); *pnResult is 0 when it moved.
    virtual HRESULT STDMETHODCALLTYPE Seek(LONGLONG llOffset, INT nOrigin, INT* pnResult) = 0;
    virtual LONGLONG STDMETHODCALLTYPE Tell() = 0;
    virtual LONGLONG STDMETHODCALLTYPE Size() = 0;
};
FOLIO_DECLARE_IID(IJMFile, "{B3D6E2A1-5C4F-4E8B-9A17-2F60C8D4E915}");

namespace FS {

// Opens the file at a host path (its alias resolved) with a kJMFile* mode; null when it
// cannot be opened.
FOLIO_EXPORT CJMComPtr<IJMFile> CreateFileW(const CJMStringW& path, DWORD dwMode);
// Whether the path is already a host path (it starts with an alias and a colon, as in
// "OSRoot:/tmp/a.jpg"); a plain path of the machine is not.
FOLIO_EXPORT BOOL IsFileSystemFile(const CJMStringW& path);

}  // namespace FS
