// The whiteboard's controls in the conference window: the single whiteboard's frame (a loading
// area and the whiteboard area, one of them shown).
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
