/*
 * Builds length-prefixed strings on malloc and clears variants that may own one. A BSTR points
 * just past a prefix whose start holds the byte count, so the length and free functions step back
 * to the block start and accept only null or strings allocated here.
 */
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "com/Unknown.h"

namespace {

// At least one wchar_t wide, so the characters after it stay aligned.
constexpr std::size_t kPrefix = sizeof(wchar_t) >= sizeof(UINT) ? sizeof(wchar_t) : sizeof(UINT);

UINT* PrefixOf(BSTR s) { return reinterpret_cast<UINT*>(reinterpret_cast<char*>(s) - kPrefix); }

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) {
    const std::size_t bytes = static_cast<std::size_t>(ui) * sizeof(wchar_t);
    // The division catches a wrapped product; the cap keeps the count within UINT.
    if (bytes / sizeof(wchar_t) != ui || bytes > 0x7FFFFFF0u) return nullptr;
    char* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(wchar_t)));
    if (block == nullptr) return nullptr;
    *reinterpret_cast<UINT*>(block) = static_cast<UINT>(bytes);
    BSTR s = reinterpret_cast<BSTR>(block + kPrefix);
    if (strIn != nullptr)
        std::memcpy(s, strIn, bytes);
    else
        std::memset(s, 0, bytes);
    // The terminator is not counted: with a 4-byte wchar_t, "abc" stores 12 and SysStringLen gives
    // 3.
    s[ui] = L'\0';
    return s;
}

BSTR SysAllocString(const OLECHAR* psz) {
    if (psz == nullptr) return nullptr;
    return SysAllocStringLen(psz, static_cast<UINT>(std::wcslen(psz)));
}

void SysFreeString(BSTR bstrString) {
    if (bstrString != nullptr) std::free(PrefixOf(bstrString));
}

UINT SysStringByteLen(BSTR pbstr) { return pbstr == nullptr ? 0 : *PrefixOf(pbstr); }

UINT SysStringLen(BSTR pbstr) { return SysStringByteLen(pbstr) / sizeof(wchar_t); }

void VariantInit(VARIANT* pvarg) {
    if (pvarg == nullptr) return;
    std::memset(pvarg, 0, sizeof *pvarg);
    pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* pvarg) {
    if (pvarg == nullptr) return E_INVALIDARG;
    switch (pvarg->vt) {
        case VT_BSTR: SysFreeString(pvarg->bstrVal); break;
        case VT_UNKNOWN:
            if (pvarg->punkVal != nullptr) pvarg->punkVal->Release();
            break;
        case VT_DISPATCH:
            if (pvarg->pdispVal != nullptr) pvarg->pdispVal->Release();
            break;
        default: break;
    }
    // Without this reset a second clear would free or release the same value again.
    VariantInit(pvarg);
    return S_OK;
}
