// The array behind Util::Data::CreateJMArray: an ordered list of typed items.
//
// As with the bag, a get of an item of another type returns E_FAIL and leaves the out
// value untouched; an index past the end gives E_INVALIDARG; a null out pointer or a null
// bag to add gives E_POINTER. Safe to use from several threads.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "com/ComObject.h"
#include "hearth/JMData.h"

class CJMArrayImpl : public com::CComObjectRootEx, public IJMArray {
public:
    FOLIO_COM_MAP(CJMArrayImpl, IJMArray)

    // A new empty array with one reference.
    static HRESULT Create(IJMArray** out);

    HRESULT STDMETHODCALLTYPE GetCount(DWORD* out) override;
    HRESULT STDMETHODCALLTYPE GetItemType(DWORD index, INT* out) override;
    HRESULT STDMETHODCALLTYPE GetData(DWORD index, IJMData** out) override;
    HRESULT STDMETHODCALLTYPE GetDWord(DWORD index, DWORD* out) override;
    HRESULT STDMETHODCALLTYPE GetInt(DWORD index, INT* out) override;
    HRESULT STDMETHODCALLTYPE GetUInt64(DWORD index, ULONGLONG* out) override;
    HRESULT STDMETHODCALLTYPE GetString(DWORD index, BSTR* out) override;
    HRESULT STDMETHODCALLTYPE AddData(IJMData* value) override;
    HRESULT STDMETHODCALLTYPE AddDWord(DWORD value) override;
    HRESULT STDMETHODCALLTYPE AddInt(INT value) override;
    HRESULT STDMETHODCALLTYPE AddUInt64(ULONGLONG value) override;
    // Null adds an empty text.
    HRESULT STDMETHODCALLTYPE AddString(LPCWSTR value) override;
    HRESULT STDMETHODCALLTYPE RemoveAt(DWORD index) override;
    HRESULT STDMETHODCALLTYPE Clear() override;

private:
    struct Item {
        EJMDataType type = JMDT_None;
        ULONGLONG bits = 0;
        std::wstring text;
        CJMComPtr<IJMData> data;
    };

    template <class Read>
    HRESULT Get(DWORD index, const void* out, EJMDataType type, Read&& read);
    // A number stored in `bits`, narrowed back to the width it was set with.
    template <class T>
    HRESULT GetNumber(DWORD index, T* out, EJMDataType type) {
        return Get(index, out, type, [&](const Item& item) {
            *out = static_cast<T>(item.bits);
            return S_OK;
        });
    }
    HRESULT Add(Item item);

    mutable std::mutex m_lock;
    std::vector<Item> m_items;
};
