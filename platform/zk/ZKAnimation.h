// The framework's window animations: a window slid from one rectangle to another, reporting
// its progress to an animation listener (code 2 at its end).
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "zk/ZKElement.h"

struct IZKAnimationEvent : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnAnimationEvent(DWORD dwCode) = 0;
};
FOLIO_DECLARE_IID(IZKAnimationEvent, "{5B2E8C41-7F3A-4D69-9E05-1C8A6D3B7F20}");

constexpr DWORD ZKAnimation_End = 2;

namespace Util::ZK {

// Slides the window from rcFrom to rcTo; the four numbers after the steps and the two flags are
// the framework's. The listener (may be null) hears the end. FALSE for a null window or rectangle.
FOLIO_EXPORT BOOL SlideFrame(IZKWin* pWin, const RECT* prcFrom, const RECT* prcTo, INT nSteps, INT nA, INT nB,
                             INT nC, INT nFlagA, INT nFlagB, IZKAnimationEvent* pListener);

}  // namespace Util::ZK
