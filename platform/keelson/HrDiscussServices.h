// Host services of interview discussions, reached through the plug-in core by their ids: two
// notices of the interview's chat frame. (The members' names are the remark manager's,
// DiscussRemarkMgr.h.)
#pragma once

#include "com/Unknown.h"

struct IHrDiscussFrameService : IUnknown {
    // The interview discussion's chat frame was built.
    virtual HRESULT STDMETHODCALLTYPE OnHrFrameReady(DWORD dwDiscussUin, DWORD dwValue) = 0;
};
FOLIO_DECLARE_IID(IHrDiscussFrameService, "{4D6FAEC8-CD33-43C7-A284-04A97BEB6745}");

struct IHrDiscussStateService : IUnknown {
    // A state of the interview discussion's chat frame: its kind and a flag.
    virtual HRESULT STDMETHODCALLTYPE OnHrFrameState(DWORD dwKind, DWORD dwDiscussUin, DWORD dwFlag) = 0;
};
FOLIO_DECLARE_IID(IHrDiscussStateService, "{07DB8089-163A-4804-BD31-1E70CD5683A2}");
