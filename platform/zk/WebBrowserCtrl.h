// The host's embedded web browser control, a host component made through the plug-in core
// with {AD413F7A-...} as class and interface id. It is an element of the framework: created
// as a control under a parent with a settings bag, it renders what it navigates to and fires
// its events on itself:
//   66537 before a navigation, bag {"URL"}; the listener cancels with "cancel" and "bCancel" 1
//   66540 a load completed (a bag about the load)
//   66551 a browser event, bag {"type"} (1: the document scrolled)
// Its destruction is the element's (IZKElement::Destroy).
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

// The answer to a document-value request: the value asked for (8 scroll left, 9 scroll top),
// with the caller's force flag handed back.
struct IGetDocumentValueCallback : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnGetDocumentValue(LONG nId, LONG nValue, BOOL bForce) = 0;
};
FOLIO_DECLARE_IID(IGetDocumentValueCallback, "{C3A4E2B1-6F0D-4E58-9B17-2D8C5A7F3E96}");

struct IJMWebBrowserCtrl : IZKControl {
    // Puts the browser under pParent with the settings bag (kept as given).
    virtual HRESULT STDMETHODCALLTYPE CreateCtrl(IZKElement* pParent, IJMData* pSettings) = 0;
    // The framework's five setup calls, in the order the callers make them; their meaning is
    // the framework's.
    virtual HRESULT STDMETHODCALLTYPE SetupText1(LPCWSTR pszText) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetupText2(LPCWSTR pszText) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetupCall() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetupId(LPCWSTR pszId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetupValue(INT nValue) = 0;
    // Goes to the address (a file path or a URL); 66537 comes first and may cancel it.
    virtual HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR pszAddress) = 0;
    // Loads the current address again (the callers pass 0).
    virtual HRESULT STDMETHODCALLTYPE Refresh(INT nFlag) = 0;
    // Asks the page for a value (8 scroll left, 9 scroll top); the answer comes through the
    // callback, with bForce handed back. E_INVALIDARG without a callback.
    virtual HRESULT STDMETHODCALLTYPE GetDocumentValue(LONG nId, IGetDocumentValueCallback* pCallback,
                                                       BOOL bForce) = 0;
    // TRUE: the browser takes the pointer's input itself.
    virtual HRESULT STDMETHODCALLTYPE SetInputFlag(BOOL bInput) = 0;
};
FOLIO_DECLARE_IID(IJMWebBrowserCtrl, "{AD413F7A-997E-48FE-80FA-457B2CD85A15}");

constexpr DWORD kWebBrowserEvt_BeforeNavigate = 66537;
constexpr DWORD kWebBrowserEvt_DocumentComplete = 66540;
constexpr DWORD kWebBrowserEvt_Browser = 66551;
