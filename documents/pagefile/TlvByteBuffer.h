// One contiguous block of bytes: heap memory, a mapped file, or memory lent by a caller.
// Blocks above 0x7FFFFF bytes are never taken from the heap: they live in a mapped temporary
// file that freeing deletes.
#pragma once

#include "hearth/JMString.h"
#include "win/WinTypes.h"

class CTlvByteBuffer {
public:
    static constexpr DWORD kMaxHeapSize = 0x7FFFFF;

    CTlvByteBuffer() = default;
    ~CTlvByteBuffer() { Free(); }
    CTlvByteBuffer(const CTlvByteBuffer&) = delete;
    CTlvByteBuffer& operator=(const CTlvByteBuffer&) = delete;

    // A zero-filled block of that size (0: FALSE, nothing changed).
    BOOL Allocate(DWORD dwSize);
    // A new file of that size (replacing one), mapped whole; the file stays at Free.
    BOOL CreateMappedFile(const CJMStringW& strPath, DWORD dwSize);
    // An existing file mapped whole; the old content goes only once the new view exists.
    BOOL MapFile(const CJMStringW& strPath);
    // Takes the block as it is; an owned one must come from new BYTE[].
    void Attach(BYTE* pData, DWORD dwSize, BOOL bOwned);
    void Free();

    DWORD GetBufferSize() const { return m_dwSize; }
    BYTE* GetData() const { return m_pData; }
    const CJMStringW& GetPath() const { return m_strPath; }

private:
    BOOL MapOpenFile(HANDLE hFile, DWORD dwSize, HANDLE* phMapping, BYTE** ppView);

    CJMStringW m_strPath;
    HANDLE m_hFile = nullptr;
    HANDLE m_hMapping = nullptr;
    BYTE* m_pData = nullptr;
    DWORD m_dwSize = 0;
    BOOL m_bOwned = TRUE;
};
