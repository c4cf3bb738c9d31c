#include "hearth/JMBufferImpl.h"

#include <algorithm>
#include <exception>

HRESULT CJMBufferImpl::Create(IJMBuffer** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    CJMComPtr<com::CComObjectNoLock<CJMBufferImpl>> obj;
    const HRESULT hr = com::MakeObject(obj);
    if (FAILED(hr)) return hr;
    *out = obj.Detach();
    return S_OK;
}

BYTE* STDMETHODCALLTYPE CJMBufferImpl::GetData() {
    if (Lent()) return m_lent;
    return m_owned.empty() ? nullptr : m_owned.data();
}

DWORD STDMETHODCALLTYPE CJMBufferImpl::GetSize() { return Lent() ? m_size : static_cast<DWORD>(m_owned.size()); }

HRESULT STDMETHODCALLTYPE CJMBufferImpl::SetData(const BYTE* data, DWORD size) {
    if (data == nullptr && size != 0) return E_POINTER;
    try {
        std::vector<BYTE> next(data, data + size);  // `data` may point into this buffer
        m_owned.swap(next);
        m_lent = nullptr;
        return S_OK;
    } catch (const std::exception&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE CJMBufferImpl::Append(const BYTE* data, DWORD size) {
    if (data == nullptr && size != 0) return E_POINTER;
    const DWORD current = GetSize();
    if (size > 0xFFFFFFFFu - current) return E_INVALIDARG;
    try {
        std::vector<BYTE> next;
        next.reserve(static_cast<std::size_t>(current) + size);
        const BYTE* now = GetData();
        if (current != 0) next.insert(next.end(), now, now + current);
        if (size != 0) next.insert(next.end(), data, data + size);
        m_owned.swap(next);
        m_lent = nullptr;
        return S_OK;
    } catch (const std::exception&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE CJMBufferImpl::Resize(DWORD size) {
    try {
        if (!Lent()) {
            m_owned.resize(size, 0);
            return S_OK;
        }
        if (size <= m_lentSize) {
            if (size > m_size) std::fill(m_lent + m_size, m_lent + size, BYTE{0});
            m_size = size;
            return S_OK;
        }
        std::vector<BYTE> next(size, 0);
        std::copy(m_lent, m_lent + m_size, next.begin());
        m_owned.swap(next);
        m_lent = nullptr;
        return S_OK;
    } catch (const std::exception&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE CJMBufferImpl::Attach(BYTE* data, DWORD size) {
    if (data == nullptr) {
        if (size != 0) return E_POINTER;
        return Detach();
    }
    std::vector<BYTE>().swap(m_owned);
    m_lent = data;
    m_lentSize = size;
    m_size = size;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMBufferImpl::Detach() {
    std::vector<BYTE>().swap(m_owned);
    m_lent = nullptr;
    m_lentSize = 0;
    m_size = 0;
    return S_OK;
}
