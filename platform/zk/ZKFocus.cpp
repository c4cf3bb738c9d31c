// The element cursor, the state calls, the style's display switches and a window's end.
#include "zk/ZKFocus.h"

#include <cwchar>
#include <mutex>
#include <string>
#include <vector>

#include "com/ComObject.h"
#include "com/ComPtr.h"

namespace {

std::mutex g_lock;
std::vector<std::wstring> g_stateCalls;

std::wstring AttributeOf(IZKElement* pElement, LPCWSTR pszName) {
    CJMComPtr<IZKAttributeSupporter> spAttributes = com::QueryTo<IZKAttributeSupporter>(pElement);
    if (!spAttributes) return {};
    BSTR bs = nullptr;
    std::wstring value;
    if (spAttributes->GetAttribute(pszName, &bs) == S_OK && bs != nullptr) value = bs;
    SysFreeString(bs);
    return value;
}

void SetAttributeOf(IZKElement* pElement, LPCWSTR pszName, const std::wstring& value) {
    if (CJMComPtr<IZKAttributeSupporter> spAttributes = com::QueryTo<IZKAttributeSupporter>(pElement))
        spAttributes->SetAttribute(pszName, value.c_str());
}

LONG NumberOf(const std::wstring& text, LONG nDefault) {
    if (text.empty()) return nDefault;
    wchar_t* pEnd = nullptr;
    const long n = std::wcstol(text.c_str(), &pEnd, 0);
    return pEnd != nullptr && *pEnd == L'\0' ? static_cast<LONG>(n) : nDefault;
}

std::wstring NameOf(IZKElement* pElement) {
    BSTR bs = nullptr;
    pElement->GetName(&bs);
    std::wstring name = bs != nullptr ? bs : L"";
    SysFreeString(bs);
    return name;
}

void Collect(IZKElement* pElement, std::vector<CJMComPtr<IZKElement>>& out) {
    out.emplace_back(pElement);
    DWORD dwCount = 0;
    pElement->GetChildCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IZKElement> spChild;
        if (SUCCEEDED(pElement->GetChild(i, &spChild)) && spChild) Collect(spChild, out);
    }
}

bool SameElement(IZKElement* a, IZKElement* b) {
    return com::QueryTo<IUnknown>(a).p() == com::QueryTo<IUnknown>(b).p();
}

// The window the element lies in: the nearest window at or above it, else the root.
CJMComPtr<IZKElement> DomainOf(IZKElement* pElement) {
    CJMComPtr<IZKElement> spAt(pElement);
    for (;;) {
        if (com::QueryTo<IZKWin>(spAt.p())) return spAt;
        CJMComPtr<IZKElement> spParent;
        if (spAt->GetParent(&spParent) != S_OK || !spParent) return spAt;
        spAt = spParent;
    }
}

class CElementCursor : public com::CComObjectRootEx, public IZKElementCursor {
public:
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return com::detail::QueryEntries<CElementCursor, IZKElementCursor>(this, riid, ppv);
    }
    void Init(IZKElement* pStart) {
        Collect(DomainOf(pStart), m_elements);
        for (size_t i = 0; i < m_elements.size(); ++i)
            if (SameElement(m_elements[i], pStart)) m_nAt = i;
    }
    HRESULT STDMETHODCALLTYPE GetCurrent(IZKElement** ppElement) override {
        if (ppElement == nullptr) return E_POINTER;
        *ppElement = m_elements[m_nAt].p();
        (*ppElement)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE MoveNext() override {
        m_nAt = (m_nAt + 1) % m_elements.size();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE MovePrev() override {
        m_nAt = (m_nAt + m_elements.size() - 1) % m_elements.size();
        return S_OK;
    }

private:
    std::vector<CJMComPtr<IZKElement>> m_elements;
    size_t m_nAt = 0;
};

}  // namespace

namespace Util::ZK {

HRESULT CreateElementCursor(IZKElement* pStart, IZKElementCursor** ppCursor) {
    if (ppCursor == nullptr) return E_POINTER;
    *ppCursor = nullptr;
    if (pStart == nullptr) return E_POINTER;
    CJMComPtr<com::CComObjectNoLock<CElementCursor>> spCursor;
    const HRESULT hr = com::MakeObject(spCursor);
    if (FAILED(hr)) return hr;
    spCursor->Init(pStart);
    return spCursor->QueryInterface(com::IidOf<IZKElementCursor>(), reinterpret_cast<void**>(ppCursor));
}

HRESULT SetElementState(IZKElement* pElement, DWORD dwState, DWORD dwMask, DWORD dwFlags) {
    if (pElement == nullptr) return E_POINTER;
    const DWORD dwOld = static_cast<DWORD>(NumberOf(AttributeOf(pElement, L"zkstate"), 0));
    const DWORD dwNew = (dwOld & ~dwMask) | (dwState & dwMask);
    SetAttributeOf(pElement, L"zkstate", dwNew != 0 ? std::to_wstring(dwNew) : std::wstring());
    wchar_t sz[64];
    std::swprintf(sz, 64, L" %X %X %X", static_cast<unsigned>(dwState), static_cast<unsigned>(dwMask),
                  static_cast<unsigned>(dwFlags));
    std::lock_guard<std::mutex> guard(g_lock);
    g_stateCalls.push_back(NameOf(pElement) + sz);
    return S_OK;
}

DWORD GetFrameworkStateFlags(IZKElement* pElement) {
    return pElement != nullptr ? static_cast<DWORD>(NumberOf(AttributeOf(pElement, L"zkstate"), 0)) : 0;
}

HRESULT GetStyleDisplay(IZKElement* pElement, StyleDisplay* pDisplay) {
    if (pElement == nullptr || pDisplay == nullptr) return E_POINTER;
    pDisplay->bShow = NumberOf(AttributeOf(pElement, L"styleshow"), 1) != 0;
    pDisplay->bDisplay = NumberOf(AttributeOf(pElement, L"styledisplay"), 1) != 0;
    pDisplay->nAlpha = NumberOf(AttributeOf(pElement, L"alpha"), 255);
    return S_OK;
}

HRESULT EndWindow(IZKElement* pWin, INT nCode) {
    CJMComPtr<IZKWin> spWin = com::QueryTo<IZKWin>(pWin);
    if (!spWin) return E_INVALIDARG;
    SetAttributeOf(pWin, L"zkendcode", std::to_wstring(nCode));
    return spWin->Close();
}

}  // namespace Util::ZK

namespace zk::sim {

std::vector<std::wstring> StateCalls() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_stateCalls;
}

void ClearStateCalls() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_stateCalls.clear();
}

INT EndCodeOf(IZKElement* pWin) {
    return pWin != nullptr ? static_cast<INT>(NumberOf(AttributeOf(pWin, L"zkendcode"), -1)) : -1;
}

BOOL PressKey(IZKElement* pWin, DWORD dwVirtKey) {
    BOOL bHandled = FALSE;
    if (CJMComPtr<IZKKeyDownHandler> spHandler = com::QueryTo<IZKKeyDownHandler>(pWin)) {
        BOOL bOut = FALSE;
        spHandler->OnKeyDown(dwVirtKey, &bHandled, &bOut);
    }
    return bHandled;
}

}  // namespace zk::sim
