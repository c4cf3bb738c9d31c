// Windows of the emulated platform: window classes, windows and their messages; the monitors
// with their work areas; the system's work area. Everything runs on the caller's thread: a
// message sent to a window calls its window procedure at once.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"
#include "win/Window.h"

using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;
using HDC = struct HDC__*;
using HBRUSH = struct HBRUSH__*;
using HICON = struct HICON__*;
using HCURSOR = HICON;
using HMENU = struct HMENU__*;

#define CALLBACK

using WNDPROC = LRESULT (*)(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};

constexpr UINT WM_SETTINGCHANGE = 0x001A;
constexpr UINT WM_DISPLAYCHANGE = 0x007E;
constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_SETICON = 0x0080;
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;
constexpr int GCLP_HICON = -14;

// SetWindowPos's place in the z-order: above every window that is not topmost, staying there.
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
// WM_SYSCOMMAND's command that starts the screen saver.
constexpr WPARAM SC_SCREENSAVE = 0xF140;

constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;

// A class name is compared without regard to case; registering a name twice fails with
// ERROR_CLASS_ALREADY_EXISTS.
FOLIO_EXPORT ATOM RegisterClassExW(const WNDCLASSEXW* pClass);
FOLIO_EXPORT BOOL UnregisterClassW(LPCWSTR pszClassName, HINSTANCE hInstance);
// A window of a registered class; it gets no message while it is created.
FOLIO_EXPORT HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, int x,
                                  int y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                                  LPVOID lpParam);
FOLIO_EXPORT BOOL DestroyWindow(HWND hWnd);
FOLIO_EXPORT BOOL IsWindow(HWND hWnd);
// The extended style for GWL_EXSTYLE (0 for any other index or no window).
constexpr int GWL_EXSTYLE = -20;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_LAYERED = 0x00080000;
FOLIO_EXPORT LONG GetWindowLongW(HWND hWnd, int nIndex);
// The title, cut to nMaxCount - 1 characters; its length.
FOLIO_EXPORT int GetWindowTextW(HWND hWnd, LPWSTR pszText, int nMaxCount);
// ShowWindow and IsIconic: win/Window.h.
FOLIO_EXPORT BOOL IsWindowVisible(HWND hWnd);
FOLIO_EXPORT BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
FOLIO_EXPORT BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
FOLIO_EXPORT BOOL GetWindowRect(HWND hWnd, RECT* pRect);
// The z-order of the top-level windows: a new window and one BringWindowToTop raised go on top.
// GetTopWindow: the topmost listed window for null or the desktop window (null for any other
// window, whose children are not listed). GetWindow: the top-level window just below
// (GW_HWNDNEXT) or above (GW_HWNDPREV); null at the end, for a child or no window. A window made
// topmost with SetWindowPos goes to the top; windows made later still come above it, as topmost
// windows of other applications do.
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
FOLIO_EXPORT HWND GetTopWindow(HWND hWnd);
FOLIO_EXPORT HWND GetWindow(HWND hWnd, UINT uCmd);
FOLIO_EXPORT BOOL BringWindowToTop(HWND hWnd);
// Keeps the icons of WM_SETICON and answers them to WM_GETICON; 0 for anything else.
FOLIO_EXPORT LRESULT DefWindowProcW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Only GCLP_HICON: the icon of the window's class (its WNDCLASSEXW's hIcon); 0 else.
FOLIO_EXPORT ULONG_PTR GetClassLongPtrW(HWND hWnd, int nIndex);
// Calls the window's procedure; 0 for one that is gone. A window of another process answers
// WM_GETICON only.
FOLIO_EXPORT LRESULT SendMessageW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The first top-level window (in creation order) of that class, and of that name when one is
// given; null when there is none.
FOLIO_EXPORT HWND FindWindowW(LPCWSTR pszClassName, LPCWSTR pszWindowName);
// The id of the window's thread (0 for no window); the id of its process into *pdwProcessId.
FOLIO_EXPORT DWORD GetWindowThreadProcessId(HWND hWnd, DWORD* pdwProcessId);

// The child of hWndParent that holds pt (in the parent's client coordinates; the desktop
// window's children are the top-level windows, in screen coordinates): the topmost one in
// the z-order, leaving out hidden ones (CWP_SKIPINVISIBLE) and disabled ones
// (CWP_SKIPDISABLED); a minimised window holds no point. The parent itself when no child
// holds the point, null when the point lies outside the parent (the desktop spans the
// monitors) or there is no such window.
constexpr UINT CWP_ALL = 0x0000;
constexpr UINT CWP_SKIPINVISIBLE = 0x0001;
constexpr UINT CWP_SKIPDISABLED = 0x0002;
FOLIO_EXPORT HWND ChildWindowFromPointEx(HWND hWndParent, POINT pt, UINT uFlags);

// Monitors.
constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
constexpr DWORD MONITORINFOF_PRIMARY = 1;

struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};

using MONITORENUMPROC = BOOL (*)(HMONITOR hMonitor, HDC hdc, RECT* prcMonitor, LPARAM dwData);

// Calls `pfnEnum` for every monitor in the machine's order until it answers FALSE; FALSE when
// the monitors cannot be listed.
FOLIO_EXPORT BOOL EnumDisplayMonitors(HDC hdc, const RECT* prcClip, MONITORENUMPROC pfnEnum, LPARAM dwData);
// FALSE for a monitor that is gone or a record whose cbSize is too small.
FOLIO_EXPORT BOOL GetMonitorInfoW(HMONITOR hMonitor, MONITORINFO* pInfo);
// The monitor a window (its rectangle) lies most on; a null window, or a window on no monitor,
// goes by `dwFlags`.
FOLIO_EXPORT HMONITOR MonitorFromWindow(HWND hWnd, DWORD dwFlags);
FOLIO_EXPORT HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags);
// The DC of a window, or of the desktop for null or the desktop window (win/Gdi.h); null for a
// window that does not exist. ReleaseDC gives a window's DC back (1), 0 for an unknown DC.
FOLIO_EXPORT HDC GetDC(HWND hWnd);
FOLIO_EXPORT int ReleaseDC(HWND hWnd, HDC hdc);

constexpr UINT SPI_GETSCREENSAVETIMEOUT = 0x000E;  // UINT seconds at pvParam
constexpr UINT SPI_GETSCREENSAVEACTIVE = 0x0010;   // BOOL at pvParam
constexpr UINT SPI_SETDRAGFULLWINDOWS = 0x0025;    // uiParam
constexpr UINT SPI_GETDRAGFULLWINDOWS = 0x0026;    // BOOL at pvParam
constexpr UINT SPI_GETWORKAREA = 0x0030;
// The actions above; SPI_GETWORKAREA is the primary monitor's work area into the RECT at pvParam.
// The machine starts with full-window dragging on and a screen saver after 600 s.
FOLIO_EXPORT BOOL SystemParametersInfoW(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CMONITORS = 80;
// The primary monitor's width and height, the system's icon size (32 x 32) and the number of
// monitors; 0 for another index.
FOLIO_EXPORT int GetSystemMetrics(int nIndex);

// The per-monitor DPI entry points of User32, reached through GetProcAddress only: absent on
// a system without per-monitor DPI support (win/DisplaySim.h).
using DPI_AWARENESS_CONTEXT = struct DPI_AWARENESS_CONTEXT__*;
inline DPI_AWARENESS_CONTEXT const DPI_AWARENESS_CONTEXT_UNAWARE = reinterpret_cast<DPI_AWARENESS_CONTEXT>(-1);
inline DPI_AWARENESS_CONTEXT const DPI_AWARENESS_CONTEXT_SYSTEM_AWARE = reinterpret_cast<DPI_AWARENESS_CONTEXT>(-2);
inline DPI_AWARENESS_CONTEXT const DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE =
    reinterpret_cast<DPI_AWARENESS_CONTEXT>(-3);
