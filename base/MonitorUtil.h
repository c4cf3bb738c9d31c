// Monitor queries of the windows that place themselves on a monitor (the screen-sharing
// windows, the full-screen view).
#pragma once

#include "win/WinTypes.h"
#include "win/WinUser.h"

// The monitor that contains the point, or null when none does (no monitor is taken by
// default); S_OK in both cases, E_INVALIDARG for a null output.
HRESULT GetMonitorFromPoint(LONG x, LONG y, HMONITOR* phMonitor);
// The monitor that contains the rectangle's centre, or null when none does.
HMONITOR GetMonitorAtCentre(const RECT& rc);
// The monitor's rectangle, or its work area when bWorkArea is TRUE; E_INVALIDARG for a null
// monitor or output, E_FAIL for a monitor that is gone.
HRESULT GetMonitorRect(HMONITOR hMonitor, RECT* pRect, BOOL bWorkArea);
// The rectangle (or work area) of the monitor at the point, or of the primary monitor when
// none holds it; E_INVALIDARG for a null output, E_FAIL when there is no monitor at all.
HRESULT GetMonitorRectFromPoint(LONG x, LONG y, RECT* pRect, BOOL bWorkArea);
