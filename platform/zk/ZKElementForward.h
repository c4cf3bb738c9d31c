// Classes that are framework elements by wrapping one: the framework operations of I go to
// the element that `T::ForwardTarget()` gives (E_FAIL while there is none). I is IZKFrame or
// an interface derived from it; TZKPopupWinForward also forwards the window and popup-window
// operations, for I derived from IZKPopupWin, TZKTopWindowForward the window and top-window
// operations, for I derived from TopWindow.
#pragma once

#include "com/ComObject.h"
#include "zk/ZKElement.h"

namespace zk {

template <class T, class I>
class TZKElementForward : public com::IDispatchImpl<I> {
public:
#define FOLIO_ZK_FWD(Name, Params, Args)                                \
    HRESULT STDMETHODCALLTYPE Name Params override {                    \
        IZKElement* const pTarget = static_cast<T*>(this)->ForwardTarget(); \
        return pTarget != nullptr ? pTarget->Name Args : E_FAIL;        \
    }
    FOLIO_ZK_FWD(GetName, (BSTR * p), (p))
    FOLIO_ZK_FWD(SetName, (LPCWSTR p), (p))
    FOLIO_ZK_FWD(GetType, (BSTR * p), (p))
    FOLIO_ZK_FWD(GetParent, (IZKElement * *p), (p))
    FOLIO_ZK_FWD(GetOwner, (IZKElement * *p), (p))
    FOLIO_ZK_FWD(AddChild, (IZKElement * p, INT n), (p, n))
    FOLIO_ZK_FWD(RemoveChild, (IZKElement * p), (p))
    FOLIO_ZK_FWD(GetChildCount, (DWORD * p), (p))
    FOLIO_ZK_FWD(GetChild, (DWORD i, IZKElement** p), (i, p))
    FOLIO_ZK_FWD(GetElementByName, (LPCWSTR n, IZKElement** p), (n, p))
    FOLIO_ZK_FWD(SetHidden, (BOOL b), (b))
    FOLIO_ZK_FWD(IsHidden, (BOOL * p), (p))
    FOLIO_ZK_FWD(IsVisible, (BOOL * p), (p))
    FOLIO_ZK_FWD(SetEnabled, (BOOL b), (b))
    FOLIO_ZK_FWD(IsEnabled, (BOOL * p), (p))
    FOLIO_ZK_FWD(SetText, (LPCWSTR p), (p))
    FOLIO_ZK_FWD(GetText, (BSTR * p), (p))
    FOLIO_ZK_FWD(SetTooltip, (LPCWSTR p), (p))
    FOLIO_ZK_FWD(GetTooltip, (BSTR * p), (p))
    FOLIO_ZK_FWD(SetFace, (INT n), (n))
    FOLIO_ZK_FWD(GetFace, (INT * p), (p))
    FOLIO_ZK_FWD(SetStyle, (DWORD d), (d))
    FOLIO_ZK_FWD(GetStyle, (DWORD * p), (p))
    FOLIO_ZK_FWD(SetMargins, (const RECT* p), (p))
    FOLIO_ZK_FWD(GetMargins, (RECT * p), (p))
    FOLIO_ZK_FWD(SetSize, (LONG x, LONG y), (x, y))
    FOLIO_ZK_FWD(GetSize, (SIZE * p), (p))
    FOLIO_ZK_FWD(SetRect, (const RECT* p), (p))
    FOLIO_ZK_FWD(GetRect, (RECT * p), (p))
    FOLIO_ZK_FWD(GetPropertyBag, (IJMData * *p), (p))
    FOLIO_ZK_FWD(SetPropertyBag, (IJMData * p), (p))
    FOLIO_ZK_FWD(Destroy, (), ())
    FOLIO_ZK_FWD(IsDestroyed, (BOOL * p), (p))
    FOLIO_ZK_FWD(AddDestroyListener, (IZKElementDestroyListener * p), (p))
    FOLIO_ZK_FWD(RemoveDestroyListener, (IZKElementDestroyListener * p), (p))
#undef FOLIO_ZK_FWD
    HRESULT STDMETHODCALLTYPE GetOwnerWin(IZKWin** pp) override {
        CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(static_cast<T*>(this)->ForwardTarget());
        return spFrame ? spFrame->GetOwnerWin(pp) : E_FAIL;
    }
};

template <class T, class I>
class TZKPopupWinForward : public TZKElementForward<T, I> {
public:
#define FOLIO_ZK_WIN_FWD(Kind, Name, Params, Args)                                        \
    HRESULT STDMETHODCALLTYPE Name Params override {                                      \
        CJMComPtr<Kind> spWin = com::QueryTo<Kind>(static_cast<T*>(this)->ForwardTarget()); \
        return spWin ? spWin->Name Args : E_FAIL;                                         \
    }
    FOLIO_ZK_WIN_FWD(IZKWin, GetHWND, (HWND * p), (p))
    FOLIO_ZK_WIN_FWD(IZKWin, Show, (BOOL b), (b))
    FOLIO_ZK_WIN_FWD(IZKWin, Close, (), ())
    FOLIO_ZK_WIN_FWD(IZKPopupWin, CreatePopup, (IZKElement * p), (p))
    FOLIO_ZK_WIN_FWD(IZKPopupWin, BeginUpdate, (), ())
    FOLIO_ZK_WIN_FWD(IZKPopupWin, EndUpdate, (), ())
    FOLIO_ZK_WIN_FWD(IZKPopupWin, MoveTo, (LONG x, LONG y), (x, y))
    FOLIO_ZK_WIN_FWD(IZKPopupWin, SetBkImage, (LPCWSTR p), (p))
#undef FOLIO_ZK_WIN_FWD
};

// The same for I derived from TopWindow (a framework standard window).
template <class T, class I>
class TZKTopWindowForward : public TZKElementForward<T, I> {
public:
#define FOLIO_ZK_TOP_FWD(Name, Params, Args)                                                    \
    HRESULT STDMETHODCALLTYPE Name Params override {                                            \
        CJMComPtr<TopWindow> spWin = com::QueryTo<TopWindow>(static_cast<T*>(this)->ForwardTarget()); \
        return spWin ? spWin->Name Args : E_FAIL;                                               \
    }
    FOLIO_ZK_TOP_FWD(GetHWND, (HWND * p), (p))
    FOLIO_ZK_TOP_FWD(Show, (BOOL b), (b))
    FOLIO_ZK_TOP_FWD(Close, (), ())
    FOLIO_ZK_TOP_FWD(MoveTo, (LONG x, LONG y), (x, y))
    FOLIO_ZK_TOP_FWD(PopUp, (), ())
    FOLIO_ZK_TOP_FWD(ShowWindow, (INT n), (n))
    FOLIO_ZK_TOP_FWD(DestroyWindow, (INT n), (n))
#undef FOLIO_ZK_TOP_FWD
};

}  // namespace zk
