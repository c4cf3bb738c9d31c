// The mouse pointer: its position on the screen, the window under it and its main button; the
// cursor it shows (the system's cursors and those of a module's resources) and the window that
// captures the mouse.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"
#include "win/WinUser.h"

// FALSE for a null point.
FOLIO_EXPORT BOOL GetCursorPos(POINT* pPoint);
// The window under the screen point; null where none is.
FOLIO_EXPORT HWND WindowFromPoint(POINT pt);
// Whether the main mouse button is held down now.
FOLIO_EXPORT BOOL IsMainMouseButtonDown();

// A resource id as a name.
inline LPCWSTR MakeIntResourceW(WORD wId) { return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(wId)); }
// The system's cursors (LoadCursorW with a null module).
inline LPCWSTR const IDC_ARROW = MakeIntResourceW(32512);
inline LPCWSTR const IDC_CROSS = MakeIntResourceW(32515);
inline LPCWSTR const IDC_SIZENWSE = MakeIntResourceW(32642);
inline LPCWSTR const IDC_SIZENESW = MakeIntResourceW(32643);
inline LPCWSTR const IDC_SIZEWE = MakeIntResourceW(32644);
inline LPCWSTR const IDC_SIZENS = MakeIntResourceW(32645);
inline LPCWSTR const IDC_SIZEALL = MakeIntResourceW(32646);
inline LPCWSTR const IDC_HAND = MakeIntResourceW(32649);

// A system cursor (null module) or a cursor resource of a module by id; the same handle each
// time. Null for a name that is no id or a cursor that does not exist.
FOLIO_EXPORT HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR pszName);
// Shows the cursor (null: none) and gives the one shown before.
FOLIO_EXPORT HCURSOR SetCursor(HCURSOR hCursor);
FOLIO_EXPORT HCURSOR GetCursor();
// The window that gets the mouse's messages wherever the pointer is; the one before.
FOLIO_EXPORT HWND SetCapture(HWND hWnd);
FOLIO_EXPORT BOOL ReleaseCapture();
FOLIO_EXPORT HWND GetCapture();
