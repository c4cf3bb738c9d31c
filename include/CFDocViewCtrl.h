// The view of a shared document in the conference window (a view of the video layout): the
// host's web browser renders the document under an annotation surface and a toolbar panel.
// "CFViewCtrl.xml|CFFolioViewCtrl"; view states 0 nothing, 1 loading, 2 the document. It
// fires on itself 65741 when the document scrolled and 65744 {"nMode"} when its form is to
// change (ShareViewEvents.h), 65739 for a click in a compact form.
#pragma once

#include "ConfWindowCtrl.h"
#include "ShareViewEvents.h"
#include "zk/WebBrowserCtrl.h"

// The end of a web load: the browser's completion bag ("StatusCode", "bMain").
struct IDocViewSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnResult(IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IDocViewSink, "{8E2F6B3D-41C7-4A95-B0D8-7C3E19A5F264}");

struct ICFDocViewCtrl : ICFVideoCtrl {
    // Create's bag: {"u64ChatUin" 64-bit, "dwChatType"}; E_INVALIDARG without one.
    // Fires 65744 {"nMode"} after freezing the shown picture when nMode differs from the view
    // mode (which stays as it is).
    virtual HRESULT STDMETHODCALLTYPE OnViewModeChanging(INT nMode) = 0;
    // The buddy chats' loading text for chat types 0 and 2.
    virtual HRESULT STDMETHODCALLTYPE SetLoadingText(DWORD dwUin, INT nChatType) = 0;
    // E_FAIL for a null output.
    virtual HRESULT STDMETHODCALLTYPE GetViewMode(INT* pnMode) = 0;
    // S_FALSE above 2 or for the current state.
    virtual HRESULT STDMETHODCALLTYPE SetViewState(INT nState) = 0;
    // The window the document shows in (null: none), then AdjustDocFrame.
    virtual HRESULT STDMETHODCALLTYPE SetDocWindow(HWND hWnd) = 0;
    // Loads the document into a new browser; the sink hears the first completion. S_OK.
    virtual HRESULT STDMETHODCALLTYPE LoadDocWithWebKit(BSTR bsPath, IDocViewSink* pSink) = 0;
    virtual HRESULT STDMETHODCALLTYPE RefreshBrowser() = 0;
    virtual HRESULT STDMETHODCALLTYPE DestroyBrowserCtrl() = 0;
    // "DocFrame"'s margins: half the width's overhang over 16 on each side (left 1 at least).
    virtual HRESULT STDMETHODCALLTYPE AdjustDocFrame() = 0;
    // "DocFrame"'s margins so that the printed area is 16-aligned in width and even in height.
    virtual HRESULT STDMETHODCALLTYPE AlignDocFrame() = 0;
    // Value 8 scroll left, 9 scroll top, answered through the callback with bForce handed
    // back; nothing without a browser.
    virtual HRESULT STDMETHODCALLTYPE GetDocumentValue(LONG nId, IGetDocumentValueCallback* pCallback,
                                                       BOOL bForce) = 0;
    // TRUE: the browser takes the pointer's input (the annotation surface lets it through).
    virtual HRESULT STDMETHODCALLTYPE SetInputFlag(BOOL bInput) = 0;
};
FOLIO_DECLARE_IID(ICFDocViewCtrl, "{4FCA9A89-3115-4757-A657-738B731079E3}");
FOLIO_DEFINE_GUID(CLSID_CFDocViewCtrl, "{58668DFD-BD6D-40BF-8D8A-87F763097FFC}");
