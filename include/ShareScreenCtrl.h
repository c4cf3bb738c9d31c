// The sharing panel: the control the sharing member sees in the conference window's video
// layout while the own screen is shared (the sharing tip and its clock, stop, small review,
// choose again, the monitor previews). It fires its share-screen events (0 choose again,
// 4 stop, 7 and 8 the small review) to the sinks advised to it.
#pragma once

#include "ConfWindowCtrl.h"
#include "ShareScreenSink.h"

struct ICFShareScreenCtrl : ICFVideoCtrl {
    // 0 stops the clocks; 1 restarts them and sets the choose-again button from {"nShareMode"}
    // ("strBeginTime" the share's start clock).
    virtual HRESULT STDMETHODCALLTYPE SetClockState(LONG nState, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE Advise(IShareScreenSink* pSink) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unadvise(IShareScreenSink* pSink) = 0;
    // Rebuilds and places the monitor previews.
    virtual HRESULT STDMETHODCALLTYPE Relayout() = 0;
    // As the stop button's click.
    virtual HRESULT STDMETHODCALLTYPE ExitShare() = 0;
};
FOLIO_DECLARE_IID(ICFShareScreenCtrl, "{D0FB5B5F-7353-4335-BD28-C879DD3BF931}");
