// The Windows subset for top-level windows: showing, minimising, maximising and the restored
// (normal) rectangle by handle.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// TRUE while the window is minimised (a null handle is not).
FOLIO_EXPORT BOOL IsIconic(HWND hWnd);
// Shows the window as `nCmdShow` says; TRUE when it was visible before (FALSE for a null handle).
FOLIO_EXPORT BOOL ShowWindow(HWND hWnd, int nCmdShow);

// TRUE while the window is maximised (a null handle is not).
FOLIO_EXPORT BOOL IsZoomed(HWND hWnd);

// Whether the window takes mouse and keyboard input (every window does until disabled); for
// any handle, the framework's windows too. EnableWindow answers TRUE when the window was
// disabled before; FALSE for a null handle.
FOLIO_EXPORT BOOL EnableWindow(HWND hWnd, BOOL bEnable);
FOLIO_EXPORT BOOL IsWindowEnabled(HWND hWnd);

struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition{0, 0};
    POINT ptMaxPosition{0, 0};
    RECT rcNormalPosition{0, 0, 0, 0};
};
// The window's restored rectangle; FALSE for a null handle or output.
FOLIO_EXPORT BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* pPlacement);
FOLIO_EXPORT BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* pPlacement);
