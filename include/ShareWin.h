// The windows shown while the screen is shared, and the coordinator that owns them. Each window
// is a share-screen window (IShareScreenBaseWin, include/ShareScreenWin.h): it fires its
// share-screen events into the sink list its creator gives it.
#pragma once

#include "ConfWindowCtrl.h"
#include "ShareScreenWin.h"

class ShareChooseModleWnd;

// The window of one share mode.
struct IShareWin : IShareScreenBaseWin {
    // {"dwShareData", "dwShareRect"} as the mode reads them.
    virtual HRESULT STDMETHODCALLTYPE StartShare(IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE StopShare() = 0;
    // Handed on to the window's toolbar unchanged (1 and 2 with a bag, 0 without).
    virtual HRESULT STDMETHODCALLTYPE UpdateToolbar(LONG nType, IJMData* pData) = 0;
    // The framework popup's creation: builds the window from its layout, owned by hOwner (may
    // be null), from the bag (may be null). The sink list and the limit mode come first.
    virtual HRESULT STDMETHODCALLTYPE Create(HWND hOwner, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IShareWin, "{6ED85E08-57F9-4DED-AA0C-7759F87F24F4}");

// The auxiliary window beside the share window.
struct IShareAuxiliaryWin : IShareScreenBaseWin {
    virtual HRESULT STDMETHODCALLTYPE GetAuxiliaryInfo(DWORD* pdwValue) = 0;
    // A value or an address (the monitor rectangle the share logic hands it).
    virtual HRESULT STDMETHODCALLTYPE SetAuxiliaryValue(UINT_PTR uValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE Create(HWND hOwner, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IShareAuxiliaryWin, "{0611EF56-DBD2-4E76-89C3-1146EF8FBA93}");

// The window the monitor frame keeps beside itself: it gets the frame's sink list and limit
// mode, hears when a share starts and, in limit mode 5, the shared monitor's rectangle, and
// hides with the frame.
struct IShareSecondWin : IShareScreenBaseWin {
    // 1 when a share starts.
    virtual HRESULT STDMETHODCALLTYPE SetSharing(DWORD dwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMonitorRect(LONG nLeft, LONG nTop, LONG nRight, LONG nBottom, DWORD dwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE Create(HWND hOwner, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IShareSecondWin, "{375C4C4B-7769-4E79-88A3-C8E369C1BB6E}");

// The frame of a shared monitor.
struct ICFShareFullWnd : IShareWin {};
FOLIO_DECLARE_IID(ICFShareFullWnd, "{39DABAF8-74BE-4318-BC31-615344BDBA9A}");
FOLIO_DEFINE_GUID(CLSID_CFShareFullWnd, "{6B4239CC-144F-47AC-BA53-C26A26A98D67}");

// Listeners at this extension point move a running monitor share: {"dwShareData" the monitor,
// "dwShareRect" the address of its rectangle}.
struct IMonitorChangeSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnMonitorChange(IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IMonitorChangeSink, "{BC056578-2A2B-4429-93FA-241BCC777DB9}");

// The class ids the coordinator creates its windows under (class and interface alike).
FOLIO_DEFINE_GUID(CLSID_ShareRegionWin, "{2957161B-9114-4FDD-9C82-C97416A6EFFE}");
FOLIO_DEFINE_GUID(CLSID_ShareWindowWin, "{AB2BB92D-ACCE-4A59-A224-F404AFA3A3FE}");

// Requests of ICFShareScreenUI::Show.
enum EShareScreenUIRequest : DWORD {
    ShareUI_Region = 4,
    ShareUI_Window = 5,
    ShareUI_Monitor = 6,
    ShareUI_Auxiliary = 7,
};

struct ICFShareScreenUI : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Show(DWORD dwRequest, BOOL bShow, HWND hOwner, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE Advise(IShareScreenSink* pSink) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unadvise(IShareScreenSink* pSink) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAuxiliaryInfo(DWORD* pdwValue, BOOL bCreate) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetAuxiliaryValue(UINT_PTR uValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetShareRect(const RECT* pRect) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateToolbar(LONG nType, IJMData* pData) = 0;
    // The pre-window with its region overlay (not held): it is given the coordinator's sink
    // list, and is detached and closed with the coordinator.
    virtual HRESULT STDMETHODCALLTYPE SetRegionWindow(ShareChooseModleWnd* pRegionWin) = 0;
};
FOLIO_DECLARE_IID(ICFShareScreenUI, "{F23AE837-0952-4317-8BE3-B91719ABBAE8}");
FOLIO_DEFINE_GUID(CLSID_CFShareScreenUI, "{9F2688AF-A6E6-440D-9B62-3821C4BA52D9}");

// Listeners at this extension point hear that the number of monitors changed.
struct IMonitorNumChangeSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnMonitorNumChange() = 0;
};
FOLIO_DECLARE_IID(IMonitorNumChangeSink, "{709A8CA6-21F1-4AA9-A122-4F71D2098839}");

// Listeners at this extension point hear the small review window open (TRUE) or close.
struct IPreviewWinStateExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnPreviewStateChange(BOOL bOpen) = 0;
};
FOLIO_DECLARE_IID(IPreviewWinStateExt, "{F2D9D4BE-A24E-453A-ACB7-8BC378D41A67}");

// The sharing panel in the conference window's video layout: the sharing tip and its clock,
// the stop, small review and choose-again buttons, and one live preview per monitor while a
// monitor is shared. Create (the panel's Init) builds it from its layout under the parent (may
// be null). It reports through its own share-screen events: 0 (its share mode) choose again,
// 4 stop, 7 and 8 the small review on and off.
struct ICFShareScreenCtrl : ICFVideoCtrl {
    // 1 runs the clocks from {"strBeginTime", "nShareMode"}, 0 stops them; the same state again
    // does nothing.
    virtual HRESULT STDMETHODCALLTYPE SetClockState(LONG nState, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE Advise(IShareScreenSink* pSink) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unadvise(IShareScreenSink* pSink) = 0;
    // Builds and places the monitor previews anew.
    virtual HRESULT STDMETHODCALLTYPE Relayout() = 0;
    // As the user's click on "Btn_ExitShare".
    virtual HRESULT STDMETHODCALLTYPE ExitShare() = 0;
};
FOLIO_DECLARE_IID(ICFShareScreenCtrl, "{D0FB5B5F-7353-4335-BD28-C879DD3BF931}");
FOLIO_DEFINE_GUID(CLSID_CFShareScreenCtrl, "{683CB426-558E-4CD8-8660-EF07A57132EB}");
