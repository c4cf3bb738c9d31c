#include "hearth/JMArrayImpl.h"

#include <exception>

HRESULT CJMArrayImpl::Create(IJMArray** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    CJMComPtr<com::CComObjectNoLock<CJMArrayImpl>> obj;
    const HRESULT hr = com::MakeObject(obj);
    if (FAILED(hr)) return hr;
    *out = obj.Detach();
    return S_OK;
}

template <class Read>
HRESULT CJMArrayImpl::Get(DWORD index, const void* out, EJMDataType type, Read&& read) {
    if (out == nullptr) return E_POINTER;
    std::lock_guard<std::mutex> guard(m_lock);
    if (index >= m_items.size()) return E_INVALIDARG;
    const Item& item = m_items[index];
    if (item.type != type) return E_FAIL;
    return read(item);
}

HRESULT CJMArrayImpl::Add(Item item) {
    try {
        std::lock_guard<std::mutex> guard(m_lock);
        m_items.push_back(std::move(item));
        return S_OK;
    } catch (const std::exception&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE CJMArrayImpl::GetCount(DWORD* out) {
    if (out == nullptr) return E_POINTER;
    std::lock_guard<std::mutex> guard(m_lock);
    *out = static_cast<DWORD>(m_items.size());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMArrayImpl::GetItemType(DWORD index, INT* out) {
    if (out == nullptr) return E_POINTER;
    std::lock_guard<std::mutex> guard(m_lock);
    if (index >= m_items.size()) return E_INVALIDARG;
    *out = m_items[index].type;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMArrayImpl::GetData(DWORD index, IJMData** out) {
    return Get(index, out, JMDT_Data, [&](const Item& item) { return item.data.CopyTo(out); });
}

HRESULT STDMETHODCALLTYPE CJMArrayImpl::GetDWord(DWORD index, DWORD* out) { return GetNumber(index, out, JMDT_DWord); }

HRESULT STDMETHODCALLTYPE CJMArrayImpl::GetInt(DWORD index, INT* out) { return GetNumber(index, out, JMDT_Int); }

HRESULT STDMETHODCALLTYPE CJMArrayImpl::GetUInt64(DWORD index, ULONGLONG* out) { return GetNumber(index, out, JMDT_UInt64); }

HRESULT STDMETHODCALLTYPE CJMArrayImpl::GetString(DWORD index, BSTR* out) {
    return Get(index, out, JMDT_String, [&](const Item& item) {
        BSTR s = SysAllocStringLen(item.text.data(), static_cast<UINT>(item.text.size()));
        if (s == nullptr) return E_OUTOFMEMORY;
        *out = s;
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CJMArrayImpl::AddData(IJMData* value) {
    if (value == nullptr) return E_POINTER;
    Item item;
    item.type = JMDT_Data;
    item.data = value;
    return Add(std::move(item));
}

HRESULT STDMETHODCALLTYPE CJMArrayImpl::AddDWord(DWORD value) {
    Item item;
    item.type = JMDT_DWord;
    item.bits = value;
    return Add(std::move(item));
}

HRESULT STDMETHODCALLTYPE CJMArrayImpl::AddInt(INT value) {
    Item item;
    item.type = JMDT_Int;
    item.bits = static_cast<DWORD>(value);
    return Add(std::move(item));
}

HRESULT STDMETHODCALLTYPE CJMArrayImpl::AddUInt64(ULONGLONG value) {
    Item item;
    item.type = JMDT_UInt64;
    item.bits = value;
    return Add(std::move(item));
}

HRESULT STDMETHODCALLTYPE CJMArrayImpl::AddString(LPCWSTR value) {
    try {
        Item item;
        item.type = JMDT_String;
        if (value != nullptr) item.text = value;
        return Add(std::move(item));
    } catch (const std::exception&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE CJMArrayImpl::RemoveAt(DWORD index) {
    Item old;  // released after the lock
    std::lock_guard<std::mutex> guard(m_lock);
    if (index >= m_items.size()) return E_INVALIDARG;
    old = std::move(m_items[index]);
    m_items.erase(m_items.begin() + index);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMArrayImpl::Clear() {
    std::vector<Item> old;  // released after the lock
    std::lock_guard<std::mutex> guard(m_lock);
    old.swap(m_items);
    return S_OK;
}
