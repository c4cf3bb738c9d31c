// The user settings store: numbers and texts by key, and the one-time flag.
#include "keelson/UserSettings.h"

#include <map>
#include <string>

#include "com/ComObject.h"
#include "keelson/ServicesSim.h"

namespace {

// Keeps its values in the object itself, so two services made by NewRegistryService share nothing
// and the values go when the object does. Null arguments are rejected before the failure switches
// are looked at, so they give E_INVALIDARG even on a failing store.
class CRegistryService : public com::CComObjectRootEx, public IRegistryService {
public:
    FOLIO_COM_MAP(CRegistryService, IRegistryService)

    void Init(bool bWritesFail, bool bReadsFail) {
        m_bWritesFail = bWritesFail;
        m_bReadsFail = bReadsFail;
    }

    HRESULT STDMETHODCALLTYPE GetDWord(LPCWSTR pszKey, DWORD* pdwValue, DWORD) override {
        if (pszKey == nullptr || pdwValue == nullptr) return E_INVALIDARG;
        if (m_bReadsFail) return E_FAIL;
        auto it = m_numbers.find(pszKey);
        // A key never written is a failed read, not a zero; a caller that wants a default presets
        // the output and ignores the failure.
        if (it == m_numbers.end()) return E_FAIL;
        *pdwValue = it->second;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetDWord(LPCWSTR pszKey, DWORD dwValue, DWORD) override {
        if (pszKey == nullptr) return E_INVALIDARG;
        if (m_bWritesFail) return E_FAIL;
        // Numbers and texts live in separate maps, so one key can hold both, and SetDWord leaves a
        // text under that key alone.
        m_numbers[pszKey] = dwValue;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetString(LPCWSTR pszKey, BSTR* pbsValue, DWORD) override {
        if (pszKey == nullptr || pbsValue == nullptr) return E_INVALIDARG;
        if (m_bReadsFail) return E_FAIL;
        auto it = m_texts.find(pszKey);
        if (it == m_texts.end()) return E_FAIL;
        *pbsValue = SysAllocStringLen(it->second.data(), static_cast<UINT>(it->second.size()));
        // The text is a new BSTR that the caller must free with SysFreeString. An empty stored
        // text still gives a non-null BSTR and S_OK; null here means that the allocation failed.
        return *pbsValue != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE SetString(LPCWSTR pszKey, LPCWSTR pszValue, DWORD) override {
        if (pszKey == nullptr) return E_INVALIDARG;
        if (m_bWritesFail) return E_FAIL;
        // A null text is stored as an empty one and does not remove the key: GetString then
        // succeeds with an empty text.
        m_texts[pszKey] = pszValue != nullptr ? pszValue : L"";
        return S_OK;
    }
    // Not subject to m_bReadsFail, which covers just GetDWord and GetString; m_bWritesFail does
    // stop SetOneTimeFlag.
    HRESULT STDMETHODCALLTYPE GetOneTimeFlag(BOOL* pbFlag) override {
        if (pbFlag == nullptr) return E_INVALIDARG;
        *pbFlag = m_bOneTimeFlag;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetOneTimeFlag(BOOL bFlag) override {
        if (m_bWritesFail) return E_FAIL;
        m_bOneTimeFlag = bFlag;
        return S_OK;
    }

private:
    bool m_bWritesFail = false;
    bool m_bReadsFail = false;
    // The transparent std::less<> lets find compare the caller's LPCWSTR directly, without
    // building a std::wstring for each lookup.
    std::map<std::wstring, DWORD, std::less<>> m_numbers;
    std::map<std::wstring, std::wstring, std::less<>> m_texts;
    BOOL m_bOneTimeFlag = TRUE;
};

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewRegistryService(bool bWritesFail, bool bReadsFail) {
    CJMComPtr<com::CComObjectNoLock<CRegistryService>> service;
    if (FAILED(com::MakeObject(service))) return nullptr;
    service->Init(bWritesFail, bReadsFail);
    return CJMComPtr<IUnknown>(service->GetUnknown());
}

}  // namespace keelson::sim
