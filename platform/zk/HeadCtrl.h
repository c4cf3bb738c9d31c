// The host's head-image control and the service that binds one to an account's picture.
#pragma once

#include "zk/ZKElement.h"

// The control (its id as class and interface id): an element of its own, built inside a
// parent frame, with four presentation switches of the host and two overlay pictures.
struct IJMHeadCtrl : IZKControl {
    // Puts the control into pParent; E_INVALIDARG without one.
    virtual HRESULT STDMETHODCALLTYPE CreateHead(IZKElement* pParent) = 0;
    // The host's four presentation settings, as the callers make them in this order.
    virtual HRESULT STDMETHODCALLTYPE SetShowFrame(BOOL bShow) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetGrayOffline(BOOL bGray) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHeadSize(LONG nSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetShowTips(BOOL bShow) = 0;
    // The two pictures drawn over the head (host paths; empty: none).
    virtual HRESULT STDMETHODCALLTYPE SetOverlayImages(LPCWSTR pszFirst, LPCWSTR pszSecond) = 0;
    // Draws the control again (the flag is the framework's; 0 here).
    virtual HRESULT STDMETHODCALLTYPE Update(DWORD dwFlag) = 0;
};
FOLIO_DECLARE_IID(IJMHeadCtrl, "{7C73C803-78AB-4194-AC54-663081F99E25}");

// The head-image service of the host core: a bound control shows the account's picture.
struct IJMHeadService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE BindHead(IUnknown* pHead, DWORD dwUin) = 0;
    // S_FALSE for a control that was not bound.
    virtual HRESULT STDMETHODCALLTYPE UnbindHead(IUnknown* pHead) = 0;
};
FOLIO_DECLARE_IID(IJMHeadService, "{C8EA942A-A36E-48EF-8DC0-E64B80C0DD33}");
