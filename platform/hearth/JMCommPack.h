// The host's sequential packer: fields written one after another, without gaps or alignment,
// and read back in the same order from a loaded input.
//
// Writing and reading are apart: the Add calls append to the output, the Get calls walk the
// input that SetBufferIn loaded. A multi-byte field's order flag 1 selects network byte order
// (big-endian), 0 the machine's own (little-endian here). A read's last flag 1 moves past the
// field, 0 only looks at it. A read that would pass the end of the input answers 0 (FALSE) and
// leaves both the caller's value and the read position as they were. Texts are UTF-8 bytes
// without a length head or a terminator. Not locked: one owner at a time.
#pragma once

#include <string>

#include "com/ComTypes.h"
#include "com/Export.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

class FOLIO_EXPORT CJMCommPack {
public:
    CJMCommPack();
    ~CJMCommPack();
    CJMCommPack(const CJMCommPack&) = delete;
    CJMCommPack& operator=(const CJMCommPack&) = delete;

    void AddByte(BYTE value);
    void AddWord(WORD value, BOOL bNetOrder);
    void AddDWord(DWORD value, BOOL bNetOrder);
    void AddUInt64(ULONGLONG value, BOOL bNetOrder);
    void AddBuffer(const BYTE* pData, DWORD dwSize);
    void AddString(LPCWSTR pszText);

    // The bytes written so far, in a new buffer (an empty one when nothing was written). FALSE
    // with *ppBuffer null when the buffer cannot be made.
    BOOL GetBufferOut(IJMBuffer** ppBuffer) const;
    // The size of what GetBufferOut would hand out.
    DWORD GetOutSize() const;

    // Loads the input and rewinds the read position. With bCopy 1 the packer keeps its own copy;
    // with 0 it reads `pData` in place, which the caller keeps alive and unchanged meanwhile.
    // FALSE, with an empty input, for null data with a non-zero size.
    BOOL SetBufferIn(const BYTE* pData, DWORD dwSize, BOOL bCopy);
    // The bytes of the input not read yet.
    DWORD GetLeftSize() const;

    BOOL GetByte(BYTE* pValue, BOOL bMove);
    BOOL GetWord(WORD* pValue, BOOL bNetOrder, BOOL bMove);
    BOOL GetDWord(DWORD* pValue, BOOL bNetOrder, BOOL bMove);
    BOOL GetUInt64(ULONGLONG* pValue, BOOL bNetOrder, BOOL bMove);
    // The next `dwLength` bytes as a UTF-8 text; the read moves past them.
    BOOL GetString(CJMStringW* pText, DWORD dwLength);

private:
    void AddNumber(ULONGLONG value, int width, BOOL bNetOrder);
    BOOL GetNumber(ULONGLONG* pValue, int width, BOOL bNetOrder, BOOL bMove);

    std::string m_out;
    std::string m_inCopy;          // the input when copied
    const BYTE* m_pIn = nullptr;   // the input, copied or lent
    DWORD m_dwInSize = 0;
    DWORD m_dwReadPos = 0;
};
