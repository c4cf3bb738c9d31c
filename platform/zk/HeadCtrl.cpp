/*
 * Models a head control as a COM object around an inner simulated element, and logs each
 * presentation call as text instead of drawing. The log and the bound account live in the control:
 * its own setters append to the log, the service writes the account, and HeadStateOf copies both
 * out. The service and HeadStateOf reach the concrete class through HeadFrom, so a different
 * implementation of the interface counts as no head at all.
 */
#include "zk/HeadCtrl.h"

#include <map>

#include "com/ComObject.h"
#include "hearth/StrConv.h"
#include "zk/HeadCtrlSim.h"
#include "zk/ZKElementForward.h"
#include "zk/ZKSimElement.h"
#include "zk/ZKXtml.h"

namespace zk {

namespace {

// The head control: a "control" element of its own that leads back to it.
class CHeadCtrl : public com::CComObjectRootEx, public TZKElementForward<CHeadCtrl, IJMHeadCtrl> {
public:
    IUnknown* GetUnknown() { return static_cast<IJMHeadCtrl*>(this); }
    IZKElement* ForwardTarget() const { return m_spInner.p(); }
    // The control's own interfaces are looked up first; other ids go to the inner element, so a
    // caller can use the control as an element. A null ppv stops at the first lookup's result and
    // is not passed on.
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CHeadCtrl, IJMHeadCtrl, com::Via<IDispatch, IJMHeadCtrl>>(
            this, riid, ppv);
        if (SUCCEEDED(hr) || ppv == nullptr) return hr;
        return m_spInner ? m_spInner->QueryInterface(riid, ppv) : E_NOINTERFACE;
    }
    HRESULT FinalConstruct() {
        CJMComPtr<CZKSimElement> spInner = NewSimElement(ElementType::Control, L"");
        if (!spInner) return E_OUTOFMEMORY;
        m_spInner = spInner->Elem();
        // This back link lets HeadStateOf get from the inner element to the control. The
        // destructor must drop it with the same GetUnknown() pointer.
        Util::ZK::SetElementController(m_spInner, GetUnknown());
        return S_OK;
    }

    ~CHeadCtrl() {
        // The inner element is null here when FinalConstruct could not make it.
        if (m_spInner) Util::ZK::ForgetElementController(m_spInner, GetUnknown());
    }

    HRESULT STDMETHODCALLTYPE CreateHead(IZKElement* pParent) override {
        if (pParent == nullptr || !m_spInner) return E_INVALIDARG;
        return pParent->AddChild(m_spInner, 0);
    }
    HRESULT STDMETHODCALLTYPE SetShowFrame(BOOL b) override { return Note("frame " + std::to_string(b != FALSE)); }
    HRESULT STDMETHODCALLTYPE SetGrayOffline(BOOL b) override { return Note("gray " + std::to_string(b != FALSE)); }
    // One number sets both sides: 40 sizes the element 40 x 40 and logs "size 40".
    HRESULT STDMETHODCALLTYPE SetHeadSize(LONG n) override {
        if (m_spInner) m_spInner->SetSize(n, n);
        return Note("size " + std::to_string(n));
    }
    HRESULT STDMETHODCALLTYPE SetShowTips(BOOL b) override { return Note("tips " + std::to_string(b != FALSE)); }
    HRESULT STDMETHODCALLTYPE SetOverlayImages(LPCWSTR pszFirst, LPCWSTR pszSecond) override {
        return Note("overlay " + hearth::WideToUtf8(pszFirst != nullptr ? pszFirst : L"") + "|" +
                    hearth::WideToUtf8(pszSecond != nullptr ? pszSecond : L""));
    }
    HRESULT STDMETHODCALLTYPE Update(DWORD dwFlag) override { return Note("update " + std::to_string(dwFlag)); }

    std::vector<std::string> m_calls;
    DWORD m_dwBoundUin = 0;

private:
    // Callers compare these texts and their order, so the wording of each entry matters.
    HRESULT Note(std::string call) {
        m_calls.push_back(std::move(call));
        return S_OK;
    }
    CJMComPtr<IZKElement> m_spInner;
};

// The result is a borrowed pointer: the reference taken here ends on return, so the caller must
// keep pUnknown alive while using it.
CHeadCtrl* HeadFrom(IUnknown* pUnknown) {
    CJMComPtr<IJMHeadCtrl> spHead = com::QueryTo<IJMHeadCtrl>(pUnknown);
    return spHead ? dynamic_cast<CHeadCtrl*>(spHead.p()) : nullptr;
}

class CHeadService : public com::CComObjectRootEx, public IJMHeadService {
public:
    FOLIO_COM_MAP(CHeadService, IJMHeadService)
    HRESULT STDMETHODCALLTYPE BindHead(IUnknown* pHead, DWORD dwUin) override {
        CHeadCtrl* const pCtrl = HeadFrom(pHead);
        if (pCtrl == nullptr) return E_INVALIDARG;
        pCtrl->m_dwBoundUin = dwUin;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnbindHead(IUnknown* pHead) override {
        CHeadCtrl* const pCtrl = HeadFrom(pHead);
        // Account 0 stands for unbound, so a second unbind, or one after binding to 0, answers
        // S_FALSE.
        if (pCtrl == nullptr || pCtrl->m_dwBoundUin == 0) return S_FALSE;
        pCtrl->m_dwBoundUin = 0;
        return S_OK;
    }
};

}  // namespace

}  // namespace zk

namespace zk::sim {

HRESULT CreateHeadCtrl(REFIID riid, void** ppv) {
    CJMComPtr<com::CComObjectNoLock<CHeadCtrl>> spHead;
    const HRESULT hr = com::MakeObject(spHead);
    if (FAILED(hr)) return hr;
    // The query takes the caller's reference; the local one ends on return, which frees the object
    // if the interface is refused.
    return spHead->QueryInterface(riid, ppv);
}

CJMComPtr<IJMHeadService> NewHeadService() {
    CJMComPtr<com::CComObjectNoLock<CHeadService>> spService;
    if (FAILED(com::MakeObject(spService))) return nullptr;
    return CJMComPtr<IJMHeadService>(static_cast<IJMHeadService*>(spService.p()));
}

HeadState HeadStateOf(IUnknown* pHeadOrElement) {
    HeadState state;
    CHeadCtrl* pCtrl = HeadFrom(pHeadOrElement);
    if (pCtrl == nullptr) {
        // An element leads back to the control it stands for.
        CJMComPtr<CZKSimElement> spSim(CZKSimElement::From(pHeadOrElement));
        if (spSim) pCtrl = HeadFrom(spSim->Controller());
    }
    if (pCtrl == nullptr) return state;
    state.found = true;
    state.calls = pCtrl->m_calls;
    state.dwBoundUin = pCtrl->m_dwBoundUin;
    return state;
}

}  // namespace zk::sim
