// The windows of a screen share that the share logic and the chooser manager drive: the
// choosers (what to share) and the controls that show a live picture of a share target.
#pragma once

#include "ShareScreenSink.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "win/WinTypes.h"
#include "zk/ZKElement.h"

// A share window: it fires its share-screen events into the list its creator gives it.
struct IShareScreenBaseWin : IZKPopupWin {
    // The event list (not held); null detaches.
    virtual HRESULT STDMETHODCALLTYPE SetShareScreenSinkMgr(CShareScreenSinkMgr* pSinkMgr) = 0;
    // Stored only.
    virtual HRESULT STDMETHODCALLTYPE SetLimitMode(LONG nLimitMode) = 0;
};
FOLIO_DECLARE_IID(IShareScreenBaseWin, "{ABC8220E-FB2D-4B3E-9BD8-EAD9A9CCAB52}");

// A chooser window: built by CreateChooser, shown by its creator, answers the keys pressed
// while it is open.
struct IChooseWin : IShareScreenBaseWin {
    virtual HRESULT STDMETHODCALLTYPE OnKeyDown(DWORD dwVirtualKey, DWORD dwExtra) = 0;
    // Builds the window from its layout, owned by hOwner (may be null); the bag is not read.
    virtual HRESULT STDMETHODCALLTYPE CreateChooser(HWND hOwner, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IChooseWin, "{3919C009-AA9E-4C9E-AA68-C2200D571299}");

// The monitor chooser; its interface id is also its class id at the host core.
struct ICFChooseFullWin : IChooseWin {};
FOLIO_DECLARE_IID(ICFChooseFullWin, "{F9123A1C-84AB-4432-84F6-A6DF126A7505}");

// The window-list chooser; its interface id is also its class id at the host core.
struct ICFChooseWindowWin : IChooseWin {};
FOLIO_DECLARE_IID(ICFChooseWindowWin, "{87F34C36-51BE-41A7-8AEF-806797AD07B3}");

// Listeners at this extension point answer which monitor the open monitor chooser has chosen.
struct IMonitorChoseSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnMonitorChose(HMONITOR* phMonitor) = 0;
};
FOLIO_DECLARE_IID(IMonitorChoseSink, "{1921BD32-DCE6-4345-8FB0-5395F34165D6}");

// The small live picture of a share target (a window or a monitor) with its caption, as the
// choosers show it. Its events 0 to 4 are its picture's; 1, 2 and 3 (selected, unselected,
// activated) carry "strWindowHandle".
struct ICFWindowThumbnail : IZKControl {
    virtual HRESULT STDMETHODCALLTYPE UpdateThumbnail() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTarget(HANDLE* phTarget) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTarget(HANDLE hTarget) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOwnerValue(DWORD* pdwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOwnerValue(DWORD dwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIndex(DWORD* pdwIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetIndex(DWORD dwIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved(DWORD dwValue) = 0;
    // The picture's visual state (2: not selected).
    virtual HRESULT STDMETHODCALLTYPE SetState(DWORD dwState) = 0;
};
FOLIO_DECLARE_IID(ICFWindowThumbnail, "{4D38E3E4-D2BB-4443-B6A8-3C1CA1BFDCEB}");

// The larger live picture of a share target, as the sharing panel shows it: a second caption
// line, a frame that marks the target now shared, a resolution line and two sizes. Its events
// 0 to 4 are its picture's; 1, 2 and 3 carry "strWindowHandle" (the target).
struct ICFWindowPreview : IZKControl {
    virtual HRESULT STDMETHODCALLTYPE UpdateThumbnail() = 0;
    // The frame shows when hTarget is this preview's target.
    virtual HRESULT STDMETHODCALLTYPE MarkCurrent(HANDLE hTarget) = 0;
    // TRUE: the small size, without the resolution line.
    virtual HRESULT STDMETHODCALLTYPE SetSmall(BOOL bSmall) = 0;
    // The monitor's caption on the first line, the second hidden.
    virtual HRESULT STDMETHODCALLTYPE ShowMonitorCaption() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTarget(HANDLE* phTarget) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTarget(HANDLE hTarget) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOwnerValue(DWORD* pdwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOwnerValue(DWORD dwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIndex(DWORD* pdwIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetIndex(DWORD dwIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved(DWORD dwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetState(DWORD dwState) = 0;
    // A new bag: "Caption" (the first line's text), "Caption1" (whether the second is hidden).
    virtual HRESULT STDMETHODCALLTYPE GetCaptions(IJMData** ppCaptions) = 0;
    // Shows "Caption" on the first line and hides the second when "Caption1" is set.
    virtual HRESULT STDMETHODCALLTYPE SetCaptions(IJMData* pCaptions) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetResolutionText(BSTR* pbsText) = 0;
    // Shows the resolution line with the text.
    virtual HRESULT STDMETHODCALLTYPE SetResolutionText(LPCWSTR pszText) = 0;
};
FOLIO_DECLARE_IID(ICFWindowPreview, "{7304BCD4-E13A-40F1-B0C7-C5940BA442A5}");
// The area chooser: a transparent overlay of the whole virtual screen in which the user points
// at a window (or the desktop, for its monitor) or draws a rectangle. It answers through its
// sink list: event 2 (1, the rectangle's address; 2, the window; 3, the monitor rectangle's
// address) on Finish, event 1 (0, 0) on Exit. Its interface id is not its class id.
struct ICFChooseAreaCtrl : IChooseWin {};
FOLIO_DECLARE_IID(ICFChooseAreaCtrl, "{93FAE93E-6C7C-4A90-8349-8B57A84910BE}");
