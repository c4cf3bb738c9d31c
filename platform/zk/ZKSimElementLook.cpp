#include "zk/ZKSimElementLook.h"

#include <atomic>
#include <map>
#include <mutex>

#include "com/ComObject.h"
#include "zk/ZKSimElement.h"
#include "zk/sim.h"

namespace zk {

HRESULT CZKSimElementLook::SetPadding(const RECT* pPadding) {
    if (pPadding == nullptr) return E_POINTER;
    m_padding = *pPadding;
    return S_OK;
}

HRESULT CZKSimElementLook::GetPadding(RECT* pPadding) {
    if (pPadding == nullptr) return E_POINTER;
    *pPadding = m_padding;
    return S_OK;
}

HRESULT CZKSimElementLook::SetAlignment(DWORD dwAlign) {
    m_dwAlign = dwAlign;
    return S_OK;
}

HRESULT CZKSimElementLook::GetAlignment(DWORD* pdwAlign) {
    if (pdwAlign == nullptr) return E_POINTER;
    *pdwAlign = m_dwAlign;
    return S_OK;
}

HRESULT CZKSimElementLook::SetTextFormat(DWORD dwFormat) {
    m_dwTextFormat = dwFormat;
    return S_OK;
}

HRESULT CZKSimElementLook::GetTextFormat(DWORD* pdwFormat) {
    if (pdwFormat == nullptr) return E_POINTER;
    *pdwFormat = m_dwTextFormat;
    return S_OK;
}

HRESULT CZKSimElementLook::SetCursor(LPCWSTR pszCursor) {
    m_cursor = pszCursor != nullptr ? pszCursor : L"";
    return S_OK;
}

HRESULT CZKSimElementLook::GetCursor(BSTR* pbsCursor) {
    if (pbsCursor == nullptr) return E_POINTER;
    *pbsCursor = SysAllocString(m_cursor.c_str());
    return S_OK;
}

HRESULT CZKSimElementLook::SetAutoShow(BOOL bAutoShow) {
    m_bAutoShow = bAutoShow != FALSE ? TRUE : FALSE;
    return S_OK;
}

HRESULT CZKSimElementLook::GetAutoShow(BOOL* pbAutoShow) {
    if (pbAutoShow == nullptr) return E_POINTER;
    *pbAutoShow = m_bAutoShow;
    return S_OK;
}

HRESULT CZKSimElementLook::SetAutoShowCallBack(IAutoShowPanelCallBack* pCallBack) {
    m_spCallBack = pCallBack;
    return S_OK;
}

HRESULT CZKSimElementLook::SetAutoShowHost(IZKElement* pHost) {
    m_pHost = pHost;
    return S_OK;
}

HRESULT CZKSimElementLook::SetBkgDraw(IUnknown* pDraw) {
    m_spBkgDraw = pDraw;
    return S_OK;
}

HRESULT CZKSimElementLook::GetBkgDraw(IUnknown** ppDraw) {
    if (ppDraw == nullptr) return E_POINTER;
    *ppDraw = CJMComPtr<IUnknown>(m_spBkgDraw).Detach();
    return *ppDraw != nullptr ? S_OK : S_FALSE;
}

void CZKSimElementLook::ReleaseLook() {
    m_spCallBack = nullptr;
    m_pHost = nullptr;
    m_spBkgDraw = nullptr;
}

namespace {

class CZKSimBkgDraw : public com::CComObjectRootEx, public IZKBkgDraw {
public:
    IUnknown* GetUnknown() { return static_cast<IZKBkgDraw*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return com::detail::QueryEntries<CZKSimBkgDraw, IZKBkgDraw>(this, riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE SetColor(DWORD dwColor) override {
        m_dwColor = dwColor;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetColor(DWORD* pdwColor) override {
        if (pdwColor == nullptr) return E_POINTER;
        *pdwColor = m_dwColor;
        return S_OK;
    }

private:
    DWORD m_dwColor = 0;
};

// The cursors loaded (by handle, from 1) and the one shown.
struct CursorWorld {
    std::mutex lock;
    std::map<std::uintptr_t, std::wstring> files;
    std::uintptr_t next = 1;
    HCURSOR current = nullptr;
};

CursorWorld& Cursors() {
    static auto* world = new CursorWorld;  // never destroyed: read until the process ends
    return *world;
}

class CZKSimCursorService : public com::CComObjectRootEx, public IZKCursorService {
public:
    IUnknown* GetUnknown() { return static_cast<IZKCursorService*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return com::detail::QueryEntries<CZKSimCursorService, IZKCursorService>(this, riid, ppv);
    }
    HCURSOR STDMETHODCALLTYPE LoadCursorFromFile(LPCWSTR pszPath) override {
        if (pszPath == nullptr || *pszPath == L'\0') return nullptr;
        std::lock_guard<std::mutex> guard(Cursors().lock);
        const std::uintptr_t handle = Cursors().next++;
        Cursors().files[handle] = pszPath;
        return reinterpret_cast<HCURSOR>(handle);
    }
    HRESULT STDMETHODCALLTYPE SetSystemCursor(HCURSOR hCursor) override {
        std::lock_guard<std::mutex> guard(Cursors().lock);
        Cursors().current = hCursor;
        return S_OK;
    }
};

}  // namespace

HRESULT CreateBkgDrawObject(REFIID riid, void** ppv) {
    CJMComPtr<com::CComObjectNoLock<CZKSimBkgDraw>> spDraw;
    const HRESULT hr = com::MakeObject(spDraw);
    return FAILED(hr) ? hr : spDraw->QueryInterface(riid, ppv);
}

}  // namespace zk

namespace Util::ZK {

HRESULT GetService(REFGUID guidService, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (!(guidService == com::IidOf<IZKCursorService>()) || !zk::sim::CursorServiceAvailable())
        return E_NOINTERFACE;
    static CJMComPtr<com::CComObjectNoLock<zk::CZKSimCursorService>> s_spService = [] {
        CJMComPtr<com::CComObjectNoLock<zk::CZKSimCursorService>> sp;
        com::MakeObject(sp);
        return sp;
    }();
    return s_spService ? s_spService->QueryInterface(riid, ppv) : E_OUTOFMEMORY;
}

}  // namespace Util::ZK

namespace zk::sim {

namespace {
std::atomic<bool>& CursorServiceFlag() {
    static std::atomic<bool> available{true};
    return available;
}
}  // namespace

void SetCursorServiceAvailable(bool available) { CursorServiceFlag() = available; }
bool CursorServiceAvailable() { return CursorServiceFlag(); }

std::wstring CurrentCursorFile() {
    std::lock_guard<std::mutex> guard(Cursors().lock);
    auto it = Cursors().files.find(reinterpret_cast<std::uintptr_t>(Cursors().current));
    return it != Cursors().files.end() ? it->second : std::wstring();
}

std::wstring CursorFileOf(HCURSOR hCursor) {
    std::lock_guard<std::mutex> guard(Cursors().lock);
    auto it = Cursors().files.find(reinterpret_cast<std::uintptr_t>(hCursor));
    return it != Cursors().files.end() ? it->second : std::wstring();
}

void ResetCursor() {
    std::lock_guard<std::mutex> guard(Cursors().lock);
    Cursors().current = nullptr;
}

ElementLook LookOf(IZKElement* pElement) {
    ElementLook look;
    CJMComPtr<CZKSimElement> element(CZKSimElement::From(pElement));
    if (!element) return look;
    look.padding = element->Padding();
    look.alignment = element->Alignment();
    look.textFormat = element->TextFormat();
    look.cursor = element->Cursor();
    look.autoShow = element->AutoShow();
    look.autoShowCallBack = element->AutoShowCallBack() != nullptr;
    if (IZKElement* pHost = element->AutoShowHost()) {
        BSTR bsName = nullptr;
        if (SUCCEEDED(pHost->GetName(&bsName)) && bsName != nullptr) look.autoShowHost = bsName;
        SysFreeString(bsName);
        look.hasAutoShowHost = true;
    }
    if (CJMComPtr<IZKBkgDraw> spDraw = com::QueryTo<IZKBkgDraw>(element->BkgDraw())) {
        look.hasBkgDraw = true;
        spDraw->GetColor(&look.bkgColor);
    }
    return look;
}

bool ShowAutoShowPanel(IZKElement* pPanel, IJMData* pParam) {
    CJMComPtr<CZKSimElement> element(CZKSimElement::From(pPanel));
    if (!element || element->Destroyed() || !element->AutoShow()) return false;
    element->SetHidden(FALSE);
    if (CJMComPtr<IAutoShowPanelCallBack> spCallBack = element->AutoShowCallBack())
        spCallBack->OnAutoShowPanelEvent(ZKEvent_AutoShowPanelShown, pParam);
    return true;
}

bool RaiseAutoShowEvent(IZKElement* pPanel, DWORD dwEvent, IJMData* pParam) {
    CJMComPtr<CZKSimElement> element(CZKSimElement::From(pPanel));
    CJMComPtr<IAutoShowPanelCallBack> spCallBack = element ? element->AutoShowCallBack() : nullptr;
    if (!spCallBack) return false;
    spCallBack->OnAutoShowPanelEvent(dwEvent, pParam);
    return true;
}

}  // namespace zk::sim
