// TElementForward<I>: a host stand-in of a control interface I (derived from IZKElement) whose
// framework operations go to an element of the framework it holds; the stand-in adds I's own
// operations. Its other interfaces (events, messages) come from the element (QueryInner).
#pragma once

#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "zk/ZKElement.h"

namespace host {

template <class I>
class TElementForward : public com::IDispatchImpl<I> {
public:
#define FOLIO_FWD(Name, Params, Args) \
    HRESULT STDMETHODCALLTYPE Name Params override { return m_spInner ? m_spInner->Name Args : E_FAIL; }
    FOLIO_FWD(GetName, (BSTR * p), (p))
    FOLIO_FWD(SetName, (LPCWSTR p), (p))
    FOLIO_FWD(GetType, (BSTR * p), (p))
    FOLIO_FWD(GetParent, (IZKElement * *p), (p))
    FOLIO_FWD(GetOwner, (IZKElement * *p), (p))
    FOLIO_FWD(AddChild, (IZKElement * p, INT n), (p, n))
    FOLIO_FWD(RemoveChild, (IZKElement * p), (p))
    FOLIO_FWD(GetChildCount, (DWORD * p), (p))
    FOLIO_FWD(GetChild, (DWORD i, IZKElement** p), (i, p))
    FOLIO_FWD(GetElementByName, (LPCWSTR n, IZKElement** p), (n, p))
    FOLIO_FWD(SetHidden, (BOOL b), (b))
    FOLIO_FWD(IsHidden, (BOOL * p), (p))
    FOLIO_FWD(IsVisible, (BOOL * p), (p))
    FOLIO_FWD(SetEnabled, (BOOL b), (b))
    FOLIO_FWD(IsEnabled, (BOOL * p), (p))
    FOLIO_FWD(SetText, (LPCWSTR p), (p))
    FOLIO_FWD(GetText, (BSTR * p), (p))
    FOLIO_FWD(SetTooltip, (LPCWSTR p), (p))
    FOLIO_FWD(GetTooltip, (BSTR * p), (p))
    FOLIO_FWD(SetFace, (INT n), (n))
    FOLIO_FWD(GetFace, (INT * p), (p))
    FOLIO_FWD(SetStyle, (DWORD d), (d))
    FOLIO_FWD(GetStyle, (DWORD * p), (p))
    FOLIO_FWD(SetMargins, (const RECT* p), (p))
    FOLIO_FWD(GetMargins, (RECT * p), (p))
    FOLIO_FWD(SetSize, (LONG x, LONG y), (x, y))
    FOLIO_FWD(GetSize, (SIZE * p), (p))
    FOLIO_FWD(SetRect, (const RECT* p), (p))
    FOLIO_FWD(GetRect, (RECT * p), (p))
    FOLIO_FWD(GetPropertyBag, (IJMData * *p), (p))
    FOLIO_FWD(SetPropertyBag, (IJMData * p), (p))
    FOLIO_FWD(Destroy, (), ())
    FOLIO_FWD(IsDestroyed, (BOOL * p), (p))
    FOLIO_FWD(AddDestroyListener, (IZKElementDestroyListener * p), (p))
    FOLIO_FWD(RemoveDestroyListener, (IZKElementDestroyListener * p), (p))
#undef FOLIO_FWD
    HRESULT STDMETHODCALLTYPE GetOwnerWin(IZKWin** pp) override {
        CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(m_spInner.p());
        return spFrame ? spFrame->GetOwnerWin(pp) : E_FAIL;
    }

protected:
    // The element's other interfaces (events, messages) come from the element itself.
    HRESULT QueryInner(REFIID riid, void** ppv) {
        return m_spInner ? m_spInner->QueryInterface(riid, ppv) : E_NOINTERFACE;
    }
    CJMComPtr<IZKElement> m_spInner;
};

}  // namespace host
