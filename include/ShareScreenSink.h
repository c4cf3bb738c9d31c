// The share-screen events: the windows that choose and show a screen share fire numbered
// events into the sink list their creator gave them; owners listen through CShareScreenSink
// adapters (base/adapters/ShareScreenSinks.h) added to that list.
//
// wParam and lParam are pointer-sized: events 2, 6, 10, 12 and 13 carry addresses.
#pragma once

#include "ComSinkContainer.h"
#include "com/ComTypes.h"
#include "com/Unknown.h"

struct IShareScreenSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnShareScreenEvent(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) = 0;
    // Never called; every sink answers 0.
    virtual HRESULT STDMETHODCALLTYPE OnShareScreenReserved1(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnShareScreenReserved2(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) = 0;
};
FOLIO_DECLARE_IID(IShareScreenSink, "{F477BF1C-0FE4-4D95-A149-7E1F8750DD06}");

// Event numbers (wParam, lParam as fired).
enum EShareScreenEvent : LONG {
    ShareEvt_ChooseAgain = 0,       // panel's share mode, 0
    ShareEvt_ChooserLeft = 1,       // 0, 0
    ShareEvt_Chosen = 2,            // share mode; region RECT address, window handle, monitor RECT address or handle
    ShareEvt_Started = 3,           // 3, start clock
    ShareEvt_Stop = 4,              // 0, 0
    ShareEvt_Stopped = 5,           // whole seconds shared; 1 when stopped to restart on another monitor
    ShareEvt_RectChanged = 6,       // 0 or 3, address of the new rectangle
    ShareEvt_OpenReview = 7,        // 0, 0
    ShareEvt_CloseReview = 8,       // 0, 0
    ShareEvt_EncodeMode = 9,        // encoding mode, 0
    ShareEvt_ShowMainWin = 10,      // "strShowMainWin", address of two 32-bit screen coordinates
    ShareEvt_AudioCommand = 12,     // the toolbar command's bag, 0
    ShareEvt_MemberCommand = 13,    // the toolbar command's bag, 0
    ShareEvt_MonitorChosen = 14,    // 3, monitor handle
    ShareEvt_OpenPreWindow = 15,    // share mode, monitor handle (the logic's own handler only)
};

// The sink list of the share windows.
class CShareScreenSinkMgr : public CComSinkContainer<IShareScreenSink> {
public:
    void Fire_OnShareScreenEvent(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) const {
        Raise(&IShareScreenSink::OnShareScreenEvent, nEvent, wParam, lParam);
    }
};
