#include "hearth/JMDataImpl.h"

#include <bit>
#include <exception>

#include "hearth/JMArrayImpl.h"
#include "hearth/StrConv.h"

HRESULT CJMDataImpl::Create(IJMData** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    CJMComPtr<com::CComObjectNoLock<CJMDataImpl>> obj;
    const HRESULT hr = com::MakeObject(obj);
    if (FAILED(hr)) return hr;
    *out = obj.Detach();
    return S_OK;
}

const CJMDataImpl::Field* CJMDataImpl::Find(LPCSTR key) const {
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_fields[it->second];
}

template <class Read>
HRESULT CJMDataImpl::Get(LPCSTR key, const void* out, EJMDataType type, Read&& read) {
    if (key == nullptr || out == nullptr) return E_POINTER;
    try {
        std::lock_guard<std::mutex> guard(m_lock);
        const Field* field = Find(key);
        if (field == nullptr || field->type != type) return E_FAIL;
        return read(*field);
    } catch (const std::exception&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CJMDataImpl::Put(LPCSTR key, Field value) {
    if (key == nullptr) return E_POINTER;
    Field old;  // released after the lock, as a child's release may run arbitrary code
    try {
        value.key = key;
        std::lock_guard<std::mutex> guard(m_lock);
        const auto it = m_index.find(value.key);
        if (it != m_index.end()) {
            old = std::move(m_fields[it->second]);
            m_fields[it->second] = std::move(value);
            return S_OK;
        }
        m_fields.push_back(std::move(value));
        try {
            m_index.emplace(m_fields.back().key, m_fields.size() - 1);
        } catch (...) {
            old = std::move(m_fields.back());
            m_fields.pop_back();
            throw;
        }
        return S_OK;
    } catch (const std::exception&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CJMDataImpl::SetNumber(LPCSTR key, EJMDataType type, ULONGLONG bits) {
    Field f;
    f.type = type;
    f.bits = bits;
    return Put(key, std::move(f));
}

HRESULT CJMDataImpl::SetObject(LPCSTR key, EJMDataType type, IUnknown* value) {
    Field f;
    f.type = type;
    f.object = value;
    return Put(key, std::move(f));
}

template <class T>
HRESULT CJMDataImpl::GetObject(LPCSTR key, T** out, EJMDataType type) {
    return Get(key, out, type, [&](const Field& f) {
        // Stored from a T*, so the cast back is exact.
        T* p = static_cast<T*>(f.object.p());
        if (p != nullptr) p->AddRef();
        *out = p;
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetBool(LPCSTR key, BOOL* out) { return GetNumber(key, out, JMDT_Bool); }

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetByte(LPCSTR key, BYTE* out) { return GetNumber(key, out, JMDT_Byte); }

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetWord(LPCSTR key, WORD* out) { return GetNumber(key, out, JMDT_Word); }

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetDWord(LPCSTR key, DWORD* out) { return GetNumber(key, out, JMDT_DWord); }

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetInt(LPCSTR key, INT* out) { return GetNumber(key, out, JMDT_Int); }

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetUInt64(LPCSTR key, ULONGLONG* out) { return GetNumber(key, out, JMDT_UInt64); }

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetInt64(LPCSTR key, LONGLONG* out) { return GetNumber(key, out, JMDT_Int64); }

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetString(LPCSTR key, BSTR* out) {
    return Get(key, out, JMDT_String, [&](const Field& f) {
        BSTR s = SysAllocStringLen(f.text.data(), static_cast<UINT>(f.text.size()));
        if (s == nullptr) return E_OUTOFMEMORY;
        *out = s;
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetBuffer(LPCSTR key, IJMBuffer** out) {
    return GetObject(key, out, JMDT_Buffer);
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetPtr(LPCSTR key, IUnknown** out) { return GetObject(key, out, JMDT_Ptr); }

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetGUID(LPCSTR key, GUID* out) {
    return Get(key, out, JMDT_GUID, [&](const Field& f) {
        *out = f.guid;
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::IsFieldType(LPCSTR key, INT code) {
    if (key == nullptr) return E_POINTER;
    try {
        std::lock_guard<std::mutex> guard(m_lock);
        const Field* field = Find(key);
        return field != nullptr && field->type == code ? S_OK : S_FALSE;
    } catch (const std::exception&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetData(LPCSTR key, IJMData** out) { return GetObject(key, out, JMDT_Data); }

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetArray(LPCSTR key, IJMArray** out) {
    return GetObject(key, out, JMDT_Array);
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::SetBool(LPCSTR key, BOOL value) {
    return SetNumber(key, JMDT_Bool, static_cast<DWORD>(value));
}
HRESULT STDMETHODCALLTYPE CJMDataImpl::SetByte(LPCSTR key, BYTE value) { return SetNumber(key, JMDT_Byte, value); }
HRESULT STDMETHODCALLTYPE CJMDataImpl::SetWord(LPCSTR key, WORD value) { return SetNumber(key, JMDT_Word, value); }
HRESULT STDMETHODCALLTYPE CJMDataImpl::SetDWord(LPCSTR key, DWORD value) { return SetNumber(key, JMDT_DWord, value); }
HRESULT STDMETHODCALLTYPE CJMDataImpl::SetInt(LPCSTR key, INT value) {
    return SetNumber(key, JMDT_Int, static_cast<DWORD>(value));
}
HRESULT STDMETHODCALLTYPE CJMDataImpl::SetUInt64(LPCSTR key, ULONGLONG value) {
    return SetNumber(key, JMDT_UInt64, value);
}
HRESULT STDMETHODCALLTYPE CJMDataImpl::SetInt64(LPCSTR key, LONGLONG value) {
    return SetNumber(key, JMDT_Int64, static_cast<ULONGLONG>(value));
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::SetString(LPCSTR key, LPCWSTR value) {
    if (key == nullptr) return E_POINTER;
    try {
        Field f;
        f.type = JMDT_String;
        if (value != nullptr) f.text = value;
        return Put(key, std::move(f));
    } catch (const std::exception&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::SetBuffer(LPCSTR key, IJMBuffer* value) {
    return SetObject(key, JMDT_Buffer, value);
}
HRESULT STDMETHODCALLTYPE CJMDataImpl::SetPtr(LPCSTR key, IUnknown* value) { return SetObject(key, JMDT_Ptr, value); }

HRESULT STDMETHODCALLTYPE CJMDataImpl::SetGUID(LPCSTR key, REFGUID value) {
    Field f;
    f.type = JMDT_GUID;
    f.guid = value;
    return Put(key, std::move(f));
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::NewData(LPCSTR key, IJMData** out) {
    if (key == nullptr || out == nullptr) return E_POINTER;
    CJMComPtr<IJMData> child;
    HRESULT hr = Create(&child);
    if (FAILED(hr)) return hr;
    hr = SetObject(key, JMDT_Data, child);
    if (FAILED(hr)) return hr;
    *out = child.Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::SetData(LPCSTR key, IJMData* value) { return SetObject(key, JMDT_Data, value); }

HRESULT STDMETHODCALLTYPE CJMDataImpl::NewArray(LPCSTR key, IJMArray** out) {
    if (key == nullptr || out == nullptr) return E_POINTER;
    CJMComPtr<IJMArray> child;
    HRESULT hr = CJMArrayImpl::Create(&child);
    if (FAILED(hr)) return hr;
    hr = SetObject(key, JMDT_Array, child);
    if (FAILED(hr)) return hr;
    *out = child.Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::SetArray(LPCSTR key, IJMArray* value) {
    return SetObject(key, JMDT_Array, value);
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::HasField(LPCSTR key) {
    if (key == nullptr) return E_POINTER;
    try {
        std::lock_guard<std::mutex> guard(m_lock);
        return Find(key) != nullptr ? S_OK : S_FALSE;
    } catch (const std::exception&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::RemoveField(LPCSTR key) {
    if (key == nullptr) return E_POINTER;
    Field old;  // released after the lock
    try {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto it = m_index.find(key);
        if (it == m_index.end()) return S_FALSE;
        const std::size_t at = it->second;
        old = std::move(m_fields[at]);
        m_index.erase(it);
        m_fields.erase(m_fields.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < m_fields.size(); ++i) m_index[m_fields[i].key] = i;
        return S_OK;
    } catch (const std::exception&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetFieldCount(DWORD* out) {
    if (out == nullptr) return E_POINTER;
    std::lock_guard<std::mutex> guard(m_lock);
    *out = static_cast<DWORD>(m_fields.size());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetFieldName(DWORD index, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    try {
        std::wstring name;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (index >= m_fields.size()) return E_INVALIDARG;
            name = hearth::Utf8ToWide(m_fields[index].key);
        }
        BSTR s = SysAllocStringLen(name.data(), static_cast<UINT>(name.size()));
        if (s == nullptr) return E_OUTOFMEMORY;
        *out = s;
        return S_OK;
    } catch (const std::exception&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetFieldType(LPCSTR key, INT* out) {
    if (key == nullptr || out == nullptr) return E_POINTER;
    try {
        std::lock_guard<std::mutex> guard(m_lock);
        const Field* field = Find(key);
        if (field == nullptr) return E_FAIL;
        *out = field->type;
        return S_OK;
    } catch (const std::exception&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::GetDouble(LPCSTR key, double* out) {
    return Get(key, out, JMDT_Double, [&](const Field& f) {
        *out = std::bit_cast<double>(f.bits);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE CJMDataImpl::SetDouble(LPCSTR key, double value) {
    return SetNumber(key, JMDT_Double, std::bit_cast<ULONGLONG>(value));
}
