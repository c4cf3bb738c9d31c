// CJMBSTR: owns one BSTR (or none).
//
// Its address is the out parameter of the host's text getters: `&bstr` frees what it
// held first, so a getter can be called again with the same object.
#pragma once

#include "com/Unknown.h"

class CJMBSTR {
public:
    CJMBSTR() = default;
    CJMBSTR(LPCWSTR text) : m_str(SysAllocString(text)) {}
    CJMBSTR(const CJMBSTR& other) : m_str(Copy(other.m_str)) {}
    CJMBSTR(CJMBSTR&& other) noexcept : m_str(other.m_str) { other.m_str = nullptr; }
    ~CJMBSTR() { Empty(); }

    CJMBSTR& operator=(const CJMBSTR& other);
    CJMBSTR& operator=(CJMBSTR&& other) noexcept;
    CJMBSTR& operator=(LPCWSTR text);

    BSTR* operator&() {
        Empty();
        return &m_str;
    }
    operator BSTR() const { return m_str; }

    UINT Length() const { return SysStringLen(m_str); }
    // Gives up ownership.
    BSTR Detach();
    // Takes ownership of `bstr`, freeing what was held.
    void Attach(BSTR bstr);
    // A new copy for the caller; E_POINTER for a null out pointer.
    HRESULT CopyTo(BSTR* out) const;
    void Empty();

    BSTR m_str = nullptr;

private:
    static BSTR Copy(BSTR s) { return s != nullptr ? SysAllocStringLen(s, SysStringLen(s)) : nullptr; }
};
