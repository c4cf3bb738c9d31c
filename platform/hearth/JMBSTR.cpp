#include "hearth/JMBSTR.h"

#include <memory>
#include <utility>

CJMBSTR& CJMBSTR::operator=(const CJMBSTR& other) {
    if (this != std::addressof(other)) Attach(Copy(other.m_str));
    return *this;
}

CJMBSTR& CJMBSTR::operator=(CJMBSTR&& other) noexcept {
    if (this != std::addressof(other)) Attach(std::exchange(other.m_str, nullptr));
    return *this;
}

CJMBSTR& CJMBSTR::operator=(LPCWSTR text) {
    if (text != m_str) Attach(SysAllocString(text));
    return *this;
}

BSTR CJMBSTR::Detach() { return std::exchange(m_str, nullptr); }

void CJMBSTR::Attach(BSTR bstr) {
    if (bstr == m_str) return;
    SysFreeString(m_str);
    m_str = bstr;
}

HRESULT CJMBSTR::CopyTo(BSTR* out) const {
    if (out == nullptr) return E_POINTER;
    *out = Copy(m_str);
    if (m_str != nullptr && *out == nullptr) return E_OUTOFMEMORY;
    return S_OK;
}

void CJMBSTR::Empty() {
    SysFreeString(m_str);
    m_str = nullptr;
}
