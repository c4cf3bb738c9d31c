// The windows shown while the screen is shared, and the coordinator that owns them. Each window
// fires its share-screen events into the sink list its creator gives it.
#pragma once

#include "ShareScreenSink.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "win/WinTypes.h"

// What every share-screen window answers. The window keeps its framework window (built from
// its layout) inside, so these are the window operations its owner needs.
struct IShareWinBase : IUnknown {
    // Builds the window under the owner from the bag.
    virtual HRESULT STDMETHODCALLTYPE Create(HWND hOwner, IJMData* pData) = 0;
    // Shows the window with a Windows show command.
    virtual HRESULT STDMETHODCALLTYPE ShowWindow(INT nCmdShow) = 0;
    // Closes the window: it is destroyed and no longer open.
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    // The list its events go to (not owned; null detaches it).
    virtual HRESULT STDMETHODCALLTYPE SetShareScreenSinkMgr(CShareScreenSinkMgr* pSinkMgr) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetLimitMode(DWORD dwLimitMode) = 0;
};
FOLIO_DECLARE_IID(IShareWinBase, "{A4C0E2D1-6F3B-4E8A-9D17-3B5C7E9F1A20}");

// The window of one share mode.
struct IShareWin : IShareWinBase {
    virtual HRESULT STDMETHODCALLTYPE StartShare(IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE StopShare() = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateToolbar(DWORD dwValue1, UINT_PTR dwValue2) = 0;
};
FOLIO_DECLARE_IID(IShareWin, "{6ED85E08-57F9-4DED-AA0C-7759F87F24F4}");

// The auxiliary window beside the share window.
struct IShareAuxiliaryWin : IShareWinBase {
    virtual HRESULT STDMETHODCALLTYPE GetAuxiliaryInfo(DWORD* pdwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetAuxiliaryValue(UINT_PTR dwValue) = 0;
};
FOLIO_DECLARE_IID(IShareAuxiliaryWin, "{0611EF56-DBD2-4E76-89C3-1146EF8FBA93}");

// The frame of a shared monitor.
struct ICFShareFullWnd : IShareWin {};
FOLIO_DECLARE_IID(ICFShareFullWnd, "{39DABAF8-74BE-4318-BC31-615344BDBA9A}");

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
    virtual HRESULT STDMETHODCALLTYPE SetAuxiliaryValue(UINT_PTR dwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetShareRect(const RECT* pRect) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateToolbar(DWORD dwValue1, UINT_PTR dwValue2) = 0;
    // The region overlay: it is given the coordinator's sink list, and is detached and closed
    // with the coordinator.
    virtual HRESULT STDMETHODCALLTYPE SetRegionWindow(IShareWinBase* pRegionWin) = 0;
};
FOLIO_DECLARE_IID(ICFShareScreenUI, "{F23AE837-0952-4317-8BE3-B91719ABBAE8}");
FOLIO_DEFINE_GUID(CLSID_CFShareScreenUI, "{9F2688AF-A6E6-440D-9B62-3821C4BA52D9}");
