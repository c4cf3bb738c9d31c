// Monitor queries of the screen-sharing windows and the member-list lookup of the panels.
#pragma once

#include "win/WinTypes.h"
#include "win/WinUser.h"
#include "zk/ZKElement.h"

// The monitor that contains the point, or null when none does (no monitor is taken by
// default); S_OK in both cases, E_INVALIDARG for a null output.
HRESULT GetMonitorFromPoint(LONG x, LONG y, HMONITOR* phMonitor);
// The monitor's rectangle, or its work area when bWorkArea is TRUE; E_INVALIDARG for a null
// monitor or output, E_FAIL for a monitor that is gone.
HRESULT GetMonitorRect(HMONITOR hMonitor, RECT* pRect, BOOL bWorkArea);
// The named child of the element as a member-list control, with one reference; FALSE and
// null when there is none.
BOOL FindChildMemberList(IZKElement* pParent, LPCWSTR pszName, IZKMemberListCtrl** ppList);
