// The presentation viewer's controls: the view of a shared presentation in the conference
// window (a view of the video layout), the slide thumbnail and the paging toolbar that its
// layout names by class id.
#pragma once

#include "ConfWindowCtrl.h"
#include "ShareViewEvents.h"

// The presentation view, "CFPptShareViewCtrl.xml|CFPptShareWinCtrl". View states: 0 nothing,
// 1 loading, 2 the slide, 3 the mask over the slide. It fires the share-view events
// (ShareViewEvents.h) on itself: 65637 / 65638 100 ms after a page turn, 65643 on exit, 65644
// {"nMode"} when its form is to change, 65739 for a click in a compact form.
struct IJMPptViewCtrl : ICFVideoCtrl {
    // Fires 65644 {"nMode"} when nMode differs from the view mode (which stays as it is).
    virtual HRESULT STDMETHODCALLTYPE OnViewModeChanging(INT nMode) = 0;
    // The buddy chats' loading text for chat types 0 and 2; other types change nothing.
    virtual HRESULT STDMETHODCALLTYPE SetLoadingText(DWORD dwUin, INT nChatType) = 0;
    // Framework message 203 only: the paging keys turn a page.
    virtual HRESULT STDMETHODCALLTYPE OnKeyDown(DWORD dwMsg, DWORD dwKey) = 0;
    // E_FAIL for a null output.
    virtual HRESULT STDMETHODCALLTYPE GetViewMode(INT* pnMode) = 0;
    // E_INVALIDARG outside 0 to 3 or for the current state; 3 only from 2 (else E_FAIL).
    virtual HRESULT STDMETHODCALLTYPE SetViewState(INT nState) = 0;
    // "PageNum" shows "current/count"; E_FAIL without it.
    virtual HRESULT STDMETHODCALLTYPE SetPageNum(INT nCurrent, INT nCount) = 0;
    // The child by index: 0 "TurnLeft", 1 "TurnRight", 2 "ExitShareBtn", 3 "PageNum",
    // 4 "PptTurn", 6 "PptWin", 7 "Loading", 8 "ToolbarPanel", 9 "MaskFrame",
    // 10 "AnnotationFrame"; E_FAIL for another index, a missing element or a null output.
    virtual HRESULT STDMETHODCALLTYPE GetChildElement(INT nIndex, IZKElement** ppElement) = 0;
};
FOLIO_DECLARE_IID(IJMPptViewCtrl, "{0C16E531-710A-488D-BE80-0CF83C7D4383}");
FOLIO_DEFINE_GUID(CLSID_JMCFPptViewCtrl, "{11ED66EF-B883-42EF-B390-7E670382214C}");

// One slide as a thumbnail, "CFPptShareViewCtrl.xml|CFPpthumbnail": the picture folder +
// "<index>.JPG" and the index. A click selects it (it fires 66538 on itself); a selected
// thumbnail stays selected.
struct ICFPptThumbnail : IZKControl {
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFolder(BSTR bsFolder) = 0;
    // E_INVALIDARG for a null output.
    virtual HRESULT STDMETHODCALLTYPE GetIndex(INT* pnIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetIndex(INT nIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSelected(BOOL* pbSelected) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSelected(BOOL bSelected) = 0;
};
FOLIO_DECLARE_IID(ICFPptThumbnail, "{0B5B82B9-6B42-4FA8-BD1E-CAE7120A40E3}");
FOLIO_DEFINE_GUID(CLSID_CFPptThumbnail, "{10310E98-9ADA-4F35-9F80-EBD01B8E9B6A}");
constexpr DWORD kPptThumbnailEvt_Selected = 66538;

// The small paging toolbar, "CFPptShareViewCtrl.xml|PptShareTipCtrl".
struct IPptToolbarCtrl : IZKControl {
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, DWORD dwFlag) = 0;
    // The toolbar's children by index (apart from the element's own GetChild by position):
    // 0 "TurnLeft", 1 "TurnRight", 2 "EnterFSBtn", 3 "ExitShareBtn", 4 "PageNum",
    // 5 "SiwtchBtn", 6 "PptTurn"; E_FAIL for another index, a missing element or a null output.
    virtual HRESULT STDMETHODCALLTYPE GetChildElement(INT nIndex, IZKElement** ppElement) = 0;
    // The "PptToobar" child's size for the limits; E_FAIL without it.
    virtual HRESULT STDMETHODCALLTYPE Measure(LONG cx, LONG cy, SIZE* pSize) = 0;
};
FOLIO_DECLARE_IID(IPptToolbarCtrl, "{4A39041B-04D4-4D87-AB4D-F89E06344E76}");
FOLIO_DEFINE_GUID(CLSID_PptToolbarCtrl, "{A018EA3D-D786-4507-AAB1-C0A2D1729212}");
