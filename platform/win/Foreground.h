// The window the user works in.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

// The foreground window; null when none is set.
FOLIO_EXPORT HWND GetForegroundWindow();
// Brings the window to the front: it is the foreground window from now on. FALSE for null.
FOLIO_EXPORT BOOL SetForegroundWindow(HWND hWnd);
// Makes the window the active one; answers the window active before (null when none was).
FOLIO_EXPORT HWND SetActiveWindow(HWND hWnd);
// The active window; null when none is.
FOLIO_EXPORT HWND GetActiveWindow();
// Gives the window the keyboard focus; answers the window that had it (null when none did).
FOLIO_EXPORT HWND SetFocus(HWND hWnd);
FOLIO_EXPORT HWND GetFocus();
