// What a capture state uses of the overlay that made it (the region overlay, ShareWnd).
#pragma once

#include "tessel/Tessel.h"
#include "win/WinTypes.h"

namespace Capture {

class ICaptureStateOwner {
public:
    // The rectangle the overlay covers, in the coordinates of the mouse messages.
    virtual RECT GetCaptureArea() = 0;
    // The screen shot taken when the overlay opened (its canvas covers the capture area); null
    // when there is none.
    virtual HGCANVAS GetScreenShotCanvas() = 0;
    // Whether the overlay's frame exists (a state made before it invalidates nothing).
    virtual bool HasFrame() = 0;
    // Asks the overlay's frame to repaint the rectangle (client coordinates).
    virtual void Invalidate(const RECT& rc) = 0;
    // Replaces the current state by a new one of that kind on the rectangle (the old one's
    // when it is empty). The calling state is gone when this returns.
    virtual void SwitchState(int nKind, const RECT& rc) = 0;
    virtual void PlaceToolbar(const RECT& rc) = 0;
    virtual void ShowToolbar(bool bVisible) = 0;
    // Ends the capture without reporting a region.
    virtual void End() = 0;

protected:
    ~ICaptureStateOwner() = default;
};

}  // namespace Capture
