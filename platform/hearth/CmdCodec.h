// The host's command codec base: a record's fields, listed by the derived codec one call per
// field, between a property bag and bytes.
//
// Numbers travel in network byte order (big-endian) at their own width; a text travels as
// UTF-8 behind a big-endian length head whose width in bytes is its head kind. The derived
// codec lists the fields in its two list operations; the base walks the list once per
// CodeJMData or DecodeBuffer and reads (or writes) each named key of the bag.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

// Number types of CodeNumber.
enum JM_DATA_TYPE : INT {
    JM_DATA_TYPE_BYTE = 2,     // 8 bits
    JM_DATA_TYPE_CHAR = 3,     // 8 bits, a kind or type code
    JM_DATA_TYPE_WORD = 4,     // 16 bits
    JM_DATA_TYPE_DWORD = 6,    // 32 bits
    JM_DATA_TYPE_INT = 7,      // 32 bits, signed (stored with SetInt)
    JM_DATA_TYPE_UINT64 = 17,  // 64 bits
};

// Length-head kinds of CodeStringLenHead: the head's width in bytes.
enum CMDFIELDTYPE : INT {
    CMDFIELDTYPE_LENHEAD_BYTE = 1,
    CMDFIELDTYPE_LENHEAD_WORD = 2,
    CMDFIELDTYPE_LENHEAD_DWORD = 4,
};

struct ICmdCodec : IUnknown {
    // Encodes the fields of the encoding list, read from `pData`, into a new buffer. A key the
    // bag lacks (or holds with another type) travels as 0 or an empty text.
    virtual HRESULT STDMETHODCALLTYPE CodeJMData(IJMData* pData, IJMBuffer** ppBuffer) = 0;
    // Decodes the fields of the decoding list from `pBuffer` into a new bag; E_FAIL when the
    // bytes end before the list does.
    virtual HRESULT STDMETHODCALLTYPE DecodeBuffer(IJMBuffer* pBuffer, IJMData** ppData) = 0;
};
FOLIO_DECLARE_IID(ICmdCodec, "{5B8E64A1-3C07-4F7D-9A51-0E2B6C4D8F11}");

// One call of the field list: its name, whether it was a text, and its number type or head kind.
struct CmdCodecField {
    std::string name;
    bool bString = false;
    INT type = 0;
};

namespace hearth::sim {
class CCmdCodecAccess;
}

class FOLIO_EXPORT CCmdCodecBase : public ICmdCodec {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CodeJMData(IJMData* pData, IJMBuffer** ppBuffer) override;
    HRESULT STDMETHODCALLTYPE DecodeBuffer(IJMBuffer* pBuffer, IJMData** ppData) override;

    virtual ~CCmdCodecBase();

protected:
    // The count starts at 0: the creator's first smart pointer holds the first reference.
    CCmdCodecBase();
    // Between walks a codec holds nothing but its count: a copy is a fresh codec, and an
    // assignment keeps the target's own count.
    CCmdCodecBase(const CCmdCodecBase&);
    CCmdCodecBase& operator=(const CCmdCodecBase&);

    // The field lists: one CodeNumber or CodeStringLenHead per field, in wire order.
    virtual HRESULT CodeEncodeFieldList() = 0;
    virtual HRESULT CodeDecodeFieldList() = 0;

    // Outside a list walk, or after a field failed, these do nothing and return an error.
    HRESULT CodeNumber(LPCSTR pszName, JM_DATA_TYPE type);
    HRESULT CodeStringLenHead(LPCSTR pszName, CMDFIELDTYPE kind);
    // A byte buffer (an IJMBuffer of the bag) behind a length head of its byte count.
    HRESULT CodeBufferLenHead(LPCSTR pszName, CMDFIELDTYPE kind);
    // Texts coded from now on in this walk are UTF-16 (big-endian, the head counting bytes)
    // with TRUE, UTF-8 with FALSE; each walk starts with UTF-8.
    void EnableUnicodeString(BOOL bUnicode);

    // Decode walk only: the bytes not read yet, for a field the list reads itself, and moving
    // past `count` of them (E_FAIL beyond the end). Outside a decode walk nothing is left.
    DWORD GetLeftBytes(const BYTE** ppBytes) const;
    HRESULT SkipBytes(DWORD count);
    // The bag the walk reads from or writes to; null outside a walk.
    IJMData* WalkData() const { return m_spData; }

private:
    enum class Mode { Idle, Encode, Decode };
    friend class hearth::sim::CCmdCodecAccess;

    HRESULT Begin(Mode mode, IJMData* pData);
    HRESULT Fail(HRESULT hr);
    bool Take(std::size_t count, const BYTE** ppBytes);
    // Starts a field of the walk (recorded as coded, width its byte count, 0 for a kind
    // that has none); anything but S_OK is the field's answer.
    HRESULT BeginField(LPCSTR pszName, bool bString, INT type, int width);
    // Decoding: a length head of width bytes and the bytes it counts.
    bool TakeLengthHeaded(int width, const BYTE** ppBytes, ULONGLONG* pLength);

    std::atomic<ULONG> m_cRef{0};
    Mode m_mode = Mode::Idle;
    CJMComPtr<IJMData> m_spData;
    std::string m_bytes;  // encode: what is written; decode: what is read
    std::size_t m_readPos = 0;
    HRESULT m_hrRun = S_OK;
    bool m_bUnicode = false;
    std::vector<CmdCodecField> m_fields;  // the calls of the last walk
};
