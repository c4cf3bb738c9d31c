// The whiteboard's controls in the conference window: the single whiteboard's frame (a loading
// area and the whiteboard area, one of them shown) and the view of a whiteboard (the drawing
// area, a toolbar panel and the name of the member whose whiteboard it is).
#pragma once

#include "ConfWindowCtrl.h"

// Frame states: 0 both hidden, 1 loading, 2 the whiteboard. It fires 65838 {"nMode"} when the
// view asks for another view mode; the whiteboard area's width is kept a multiple of 16 and its
// height even (through its margins).
struct IJMSingleWBoardFrame : ICFVideoCtrl {
    virtual HRESULT STDMETHODCALLTYPE OnViewModeChanging(INT nMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetViewMode(INT* pnMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE AdjustWhiteBoardFrame() = 0;
    // Id 0: the whiteboard area; other ids give nothing.
    virtual HRESULT STDMETHODCALLTYPE GetFrameElement(INT nId, IZKElement** ppElement) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFrameState(INT nState) = 0;
};
FOLIO_DECLARE_IID(IJMSingleWBoardFrame, "{79831CDE-97A4-4DF9-9393-094CD0DFCCB6}");
FOLIO_DEFINE_GUID(CLSID_CFSingleWBoardFrameCtrl, "{779056E5-0376-4987-A3F4-ABE322D042E6}");

constexpr DWORD kWBoardEvt_ViewModeChanging = 65838;

// The view of a whiteboard, opened over a share or received from another member; the video
// layout asks whether its main video is one. View modes 1 and 2 are the compact forms, 3 the
// full form. It fires 65637 {"bWhiteBoardShow" 0} when its exit button is clicked, 65640
// {"nMode"} when it is asked for another view mode (without taking it) and kViewEvt_Click (no
// bag) on a click in a compact form.
struct ICFWhiteBoardViewCtrl : ICFVideoCtrl {
    // Takes the control's listeners off its buttons.
    virtual HRESULT STDMETHODCALLTYPE DestroyView() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnViewModeChanging(INT nMode) = 0;
    // The chat's account and its chat-window type (1 group, 3 discussion).
    virtual HRESULT STDMETHODCALLTYPE SetRoomInfo(DWORD dwRoomUin, INT nChatType) = 0;
    // The member whose whiteboard is shown; E_FAIL when the name cannot be shown.
    virtual HRESULT STDMETHODCALLTYPE SetMemberUin(DWORD dwUin) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMemberUin(DWORD* pdwUin) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSingleWhiteBoard(BOOL* pbSingle) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSingleWhiteBoard(BOOL bSingle) = 0;
};
FOLIO_DECLARE_IID(ICFWhiteBoardViewCtrl, "{F700C220-1530-478F-B7A8-D0E33B3E61C7}");
FOLIO_DEFINE_GUID(CLSID_CFWhiteBoardViewCtrl, "{1A0CA875-5EDB-4D2E-95A3-F42775BB05B2}");

constexpr DWORD kWBoardViewEvt_Show = 65637;
constexpr DWORD kWBoardViewEvt_ViewModeChanging = 65640;
