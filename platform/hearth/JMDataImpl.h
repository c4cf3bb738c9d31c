// The property bag behind Util::Data::CreateJMData.
//
// Strictly typed: a key holds one value of one type; a set of another type replaces it.
// Every get of a missing key, or of a key holding another type, returns E_FAIL and leaves
// the out value untouched. A null key or a null out pointer gives E_POINTER. Keys are
// case-sensitive and listed in the order they were first set. Children (buffers, bags,
// arrays, pointers) are shared, not copied: a get hands out a new reference to the stored
// object; a null child may be stored and reads back as null. Safe to use from several
// threads.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "com/ComObject.h"
#include "hearth/JMData.h"

class CJMDataImpl : public com::CComObjectRootEx, public IJMData {
public:
    FOLIO_COM_MAP(CJMDataImpl, IJMData)

    // A new empty bag with one reference.
    static HRESULT Create(IJMData** out);

    HRESULT STDMETHODCALLTYPE GetBool(LPCSTR key, BOOL* out) override;
    HRESULT STDMETHODCALLTYPE GetByte(LPCSTR key, BYTE* out) override;
    HRESULT STDMETHODCALLTYPE GetWord(LPCSTR key, WORD* out) override;
    HRESULT STDMETHODCALLTYPE GetDWord(LPCSTR key, DWORD* out) override;
    HRESULT STDMETHODCALLTYPE GetInt(LPCSTR key, INT* out) override;
    HRESULT STDMETHODCALLTYPE GetUInt64(LPCSTR key, ULONGLONG* out) override;
    HRESULT STDMETHODCALLTYPE GetInt64(LPCSTR key, LONGLONG* out) override;
    HRESULT STDMETHODCALLTYPE GetString(LPCSTR key, BSTR* out) override;
    HRESULT STDMETHODCALLTYPE GetBuffer(LPCSTR key, IJMBuffer** out) override;
    HRESULT STDMETHODCALLTYPE GetPtr(LPCSTR key, IUnknown** out) override;
    HRESULT STDMETHODCALLTYPE GetGUID(LPCSTR key, GUID* out) override;
    HRESULT STDMETHODCALLTYPE IsFieldType(LPCSTR key, INT code) override;
    HRESULT STDMETHODCALLTYPE GetData(LPCSTR key, IJMData** out) override;
    HRESULT STDMETHODCALLTYPE GetArray(LPCSTR key, IJMArray** out) override;

    HRESULT STDMETHODCALLTYPE SetBool(LPCSTR key, BOOL value) override;
    HRESULT STDMETHODCALLTYPE SetByte(LPCSTR key, BYTE value) override;
    HRESULT STDMETHODCALLTYPE SetWord(LPCSTR key, WORD value) override;
    HRESULT STDMETHODCALLTYPE SetDWord(LPCSTR key, DWORD value) override;
    HRESULT STDMETHODCALLTYPE SetInt(LPCSTR key, INT value) override;
    HRESULT STDMETHODCALLTYPE SetUInt64(LPCSTR key, ULONGLONG value) override;
    HRESULT STDMETHODCALLTYPE SetInt64(LPCSTR key, LONGLONG value) override;
    HRESULT STDMETHODCALLTYPE SetString(LPCSTR key, LPCWSTR value) override;
    HRESULT STDMETHODCALLTYPE SetBuffer(LPCSTR key, IJMBuffer* value) override;
    HRESULT STDMETHODCALLTYPE SetPtr(LPCSTR key, IUnknown* value) override;
    HRESULT STDMETHODCALLTYPE SetGUID(LPCSTR key, REFGUID value) override;
    HRESULT STDMETHODCALLTYPE NewData(LPCSTR key, IJMData** out) override;
    HRESULT STDMETHODCALLTYPE SetData(LPCSTR key, IJMData* value) override;
    HRESULT STDMETHODCALLTYPE NewArray(LPCSTR key, IJMArray** out) override;
    HRESULT STDMETHODCALLTYPE SetArray(LPCSTR key, IJMArray* value) override;

    HRESULT STDMETHODCALLTYPE HasField(LPCSTR key) override;
    // S_OK when removed, S_FALSE when the key was not there.
    HRESULT STDMETHODCALLTYPE RemoveField(LPCSTR key) override;
    HRESULT STDMETHODCALLTYPE GetFieldCount(DWORD* out) override;
    // E_INVALIDARG for an index past the end.
    HRESULT STDMETHODCALLTYPE GetFieldName(DWORD index, BSTR* out) override;
    HRESULT STDMETHODCALLTYPE GetFieldType(LPCSTR key, INT* out) override;
    HRESULT STDMETHODCALLTYPE GetDouble(LPCSTR key, double* out) override;
    HRESULT STDMETHODCALLTYPE SetDouble(LPCSTR key, double value) override;

private:
    struct Field {
        std::string key;
        EJMDataType type = JMDT_None;
        ULONGLONG bits = 0;  // the numeric types, bool included
        std::wstring text;
        GUID guid{};
        CJMComPtr<IUnknown> object;  // buffer, pointer, bag or array, as stored
    };

    const Field* Find(LPCSTR key) const;
    template <class Read>
    HRESULT Get(LPCSTR key, const void* out, EJMDataType type, Read&& read);
    // A number stored in `bits`, narrowed back to the width it was set with.
    template <class T>
    HRESULT GetNumber(LPCSTR key, T* out, EJMDataType type) {
        return Get(key, out, type, [&](const Field& f) {
            *out = static_cast<T>(f.bits);
            return S_OK;
        });
    }
    HRESULT Put(LPCSTR key, Field value);
    template <class T>
    HRESULT GetObject(LPCSTR key, T** out, EJMDataType type);
    HRESULT SetNumber(LPCSTR key, EJMDataType type, ULONGLONG bits);
    HRESULT SetObject(LPCSTR key, EJMDataType type, IUnknown* value);

    mutable std::mutex m_lock;
    std::vector<Field> m_fields;  // in first-set order
    std::unordered_map<std::string, std::size_t> m_index;
};
