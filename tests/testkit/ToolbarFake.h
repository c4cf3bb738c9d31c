// A conference toolbar for the tests: it answers IJMCFToolbar and, as its element, the
// framework element the test gives (which may hold the volume control "VolumnCtrl"); its own
// operations do nothing.
#pragma once

#include "ConfWindowCtrl.h"
#include "ElementForward.h"
#include "com/ComObject.h"
#include "zk/ZKElement.h"

namespace folio::test {

class CScriptedToolbar : public com::CComObjectRootEx, public host::TElementForward<IJMCFToolbar> {
public:
    IUnknown* GetUnknown() { return static_cast<IJMCFToolbar*>(this); }
    CJMComPtr<IZKElement>& element = m_spInner;
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        if (riid == com::IidOf<IZKElement>()) return element->QueryInterface(riid, ppv);
        return com::detail::QueryEntries<CScriptedToolbar, IJMCFToolbar>(this, riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE Create(IZKElement*, IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetGoBackBtnHidden(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ShowBubbleTip(CFBubbleTipInfo) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveBubbleTip(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE CloseBubbleTip() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetTipsState(LONG) override { return S_OK; }
};

}  // namespace folio::test
