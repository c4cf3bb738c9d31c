// The host's property bag, array and byte buffer.
//
// A key is 8-bit text and holds one typed value. A set of another type replaces the
// value; a get of another type fails and leaves the caller's out value as it was, as a
// missing key does.
#pragma once

#include "com/ComPtr.h"
#include "com/Unknown.h"

struct IJMArray;
struct IJMBuffer;

// The type-test codes of IJMData::IsFieldType.
enum EJMDataType : INT {
    JMDT_None = 0,
    JMDT_Bool = 1,
    JMDT_Byte = 2,
    JMDT_Word = 3,
    JMDT_DWord = 6,  // 32-bit unsigned
    JMDT_Int = 7,    // 32-bit signed
    JMDT_UInt64 = 8,
    JMDT_Int64 = 9,
    JMDT_String = 10,
    JMDT_Buffer = 11,
    JMDT_Ptr = 12,
    JMDT_GUID = 13,
    JMDT_Data = 14,
    JMDT_Array = 15,
    JMDT_Double = 16,
};

struct IJMData : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetBool(LPCSTR key, BOOL* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetByte(LPCSTR key, BYTE* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetWord(LPCSTR key, WORD* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDWord(LPCSTR key, DWORD* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInt(LPCSTR key, INT* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUInt64(LPCSTR key, ULONGLONG* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInt64(LPCSTR key, LONGLONG* out) = 0;
    // A new BSTR the caller frees (CJMBSTR's address is the usual out parameter).
    virtual HRESULT STDMETHODCALLTYPE GetString(LPCSTR key, BSTR* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBuffer(LPCSTR key, IJMBuffer** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPtr(LPCSTR key, IUnknown** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGUID(LPCSTR key, GUID* out) = 0;
    // S_OK when the key holds a value of type `code` (EJMDataType), S_FALSE otherwise.
    virtual HRESULT STDMETHODCALLTYPE IsFieldType(LPCSTR key, INT code) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetData(LPCSTR key, IJMData** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetArray(LPCSTR key, IJMArray** out) = 0;

    virtual HRESULT STDMETHODCALLTYPE SetBool(LPCSTR key, BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetByte(LPCSTR key, BYTE value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetWord(LPCSTR key, WORD value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDWord(LPCSTR key, DWORD value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetInt(LPCSTR key, INT value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetUInt64(LPCSTR key, ULONGLONG value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetInt64(LPCSTR key, LONGLONG value) = 0;
    // Copies the text; null stores an empty text.
    virtual HRESULT STDMETHODCALLTYPE SetString(LPCSTR key, LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBuffer(LPCSTR key, IJMBuffer* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPtr(LPCSTR key, IUnknown* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetGUID(LPCSTR key, REFGUID value) = 0;
    // Stores a new empty child bag under the key and hands it out.
    virtual HRESULT STDMETHODCALLTYPE NewData(LPCSTR key, IJMData** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetData(LPCSTR key, IJMData* value) = 0;
    // Stores a new empty child array under the key and hands it out.
    virtual HRESULT STDMETHODCALLTYPE NewArray(LPCSTR key, IJMArray** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetArray(LPCSTR key, IJMArray* value) = 0;

    // Further operations of ours.
    virtual HRESULT STDMETHODCALLTYPE HasField(LPCSTR key) = 0;  // S_OK or S_FALSE
    virtual HRESULT STDMETHODCALLTYPE RemoveField(LPCSTR key) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFieldCount(DWORD* out) = 0;
    // Keys in the order they were first set.
    virtual HRESULT STDMETHODCALLTYPE GetFieldName(DWORD index, BSTR* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFieldType(LPCSTR key, INT* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDouble(LPCSTR key, double* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDouble(LPCSTR key, double value) = 0;
};
FOLIO_DECLARE_IID(IJMData, "{6A0A3B5C-2F5E-4C0B-9E36-1D8C5B7A4E01}");

// An ordered list of typed items (bags, numbers, texts).
struct IJMArray : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCount(DWORD* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetItemType(DWORD index, INT* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetData(DWORD index, IJMData** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDWord(DWORD index, DWORD* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInt(DWORD index, INT* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUInt64(DWORD index, ULONGLONG* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetString(DWORD index, BSTR* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddData(IJMData* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddDWord(DWORD value) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddInt(INT value) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddUInt64(ULONGLONG value) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddString(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveAt(DWORD index) = 0;
    virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
};
FOLIO_DECLARE_IID(IJMArray, "{6A0A3B5C-2F5E-4C0B-9E36-1D8C5B7A4E02}");

// A resizable byte buffer; Attach lends outside memory until Detach.
struct IJMBuffer : IUnknown {
    virtual BYTE* STDMETHODCALLTYPE GetData() = 0;
    virtual DWORD STDMETHODCALLTYPE GetSize() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetData(const BYTE* data, DWORD size) = 0;
    virtual HRESULT STDMETHODCALLTYPE Append(const BYTE* data, DWORD size) = 0;
    virtual HRESULT STDMETHODCALLTYPE Resize(DWORD size) = 0;
    virtual HRESULT STDMETHODCALLTYPE Attach(BYTE* data, DWORD size) = 0;
    virtual HRESULT STDMETHODCALLTYPE Detach() = 0;
};
FOLIO_DECLARE_IID(IJMBuffer, "{6A0A3B5C-2F5E-4C0B-9E36-1D8C5B7A4E03}");
