// Control surface of the emulated display: the monitors with their work areas and scale, the
// per-monitor DPI support of User32, the system's work area, display changes told to the
// windows, and the windows that exist.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "com/Export.h"
#include "win/WinUser.h"

namespace win::sim {

struct Monitor {
    RECT rcMonitor{};
    RECT rcWork{};
    // Physical pixels per logical pixel on this monitor, from the monitor's top-left corner.
    double dScale = 1.0;
};

// The monitors from now on, in enumeration order; a monitor keeps its handle by its place in
// the list. The machine starts with one monitor (0, 0)-(1920, 1080), work area up to 1040.
FOLIO_EXPORT void SetMonitors(std::vector<Monitor> monitors);
FOLIO_EXPORT std::vector<Monitor> Monitors();
// The handle of the monitor at `index`, null past the end.
FOLIO_EXPORT HMONITOR MonitorHandle(std::size_t index);
// The monitors cannot be listed while set (EnumDisplayMonitors fails).
FOLIO_EXPORT void SetEnumDisplayMonitorsFails(bool fail);
// SPI_GETWORKAREA answers this rectangle (none: the primary monitor's work area), or fails.
FOLIO_EXPORT void SetSystemWorkArea(std::optional<RECT> rcWork);
FOLIO_EXPORT void SetSystemWorkAreaFails(bool fail);
// Whether User32 exports "LogicalToPhysicalPointForPerMonitorDPI" and
// "SetThreadDpiAwarenessContext" (it does unless told otherwise).
FOLIO_EXPORT void SetPerMonitorDpiSupported(bool supported);

// Sets the monitors, then sends WM_DISPLAYCHANGE to every top-level window of this process in
// creation order, as the system does after a display change; the number of windows told.
FOLIO_EXPORT std::size_t ChangeDisplay(std::vector<Monitor> monitors);
// Sends a message to every top-level window of this process; the number told.
FOLIO_EXPORT std::size_t SendToTopLevelWindows(UINT uMsg, WPARAM wParam, LPARAM lParam);

struct WindowInfo {
    HWND hWnd = nullptr;
    std::wstring className;
    std::wstring windowName;
    RECT rect{};
    bool bVisible = false;
    DWORD dwProcessId = 0;
    DWORD dwExStyle = 0;  // as created (WS_EX_TOOLWINDOW, WS_EX_LAYERED, ...)
};
// The top-level windows that exist in their z-order from the bottom up: creation order (the
// newest on top), but a window brought to the top (BringWindowToTop) goes above all.
FOLIO_EXPORT std::vector<WindowInfo> TopLevelWindows();
// A top-level window of another process (from win::sim::StartProcess); it answers no message.
FOLIO_EXPORT HWND AddForeignWindow(const std::wstring& className, DWORD dwProcessId);

// The window's title from now on; false for no window.
FOLIO_EXPORT bool SetWindowTitle(HWND hWnd, const std::wstring& title);
// The window's extended style from now on (WS_EX_LAYERED, WS_EX_TOOLWINDOW); false for no window.
FOLIO_EXPORT bool SetWindowExStyle(HWND hWnd, DWORD dwExStyle);
// The window's big icon (as WM_SETICON) and the icon its class has for it (null: its class's).
FOLIO_EXPORT void SetWindowIcons(HWND hWnd, HICON hBig, HICON hClassIcon);

// Windows of the host's GUI framework (platform/zk): top-level windows of this process without
// a procedure, in the z-order with the others (GetWindow, IsWindowVisible, SetWindowPos), but
// not in TopLevelWindows, FindWindowW or the messages to the top-level windows.
FOLIO_EXPORT HWND AddFrameworkWindow();
FOLIO_EXPORT void SetFrameworkWindowVisible(HWND hWnd, bool visible);
FOLIO_EXPORT void RemoveFrameworkWindow(HWND hWnd);

// Every SetWindowPos call, in order (also for handles that are no window).
struct WindowPosCall {
    HWND hWnd = nullptr;
    HWND hWndInsertAfter = nullptr;
    UINT uFlags = 0;
};
FOLIO_EXPORT std::vector<WindowPosCall> WindowPosCalls();
// Whether SetWindowPos made the window topmost.
FOLIO_EXPORT bool IsTopmost(HWND hWnd);

// The screen saver's settings (SPI_GETSCREENSAVEACTIVE, SPI_GETSCREENSAVETIMEOUT) and the
// full-window dragging SPI_SETDRAGFULLWINDOWS left.
FOLIO_EXPORT void SetScreenSaver(bool active, UINT timeoutSeconds);
FOLIO_EXPORT bool DragFullWindows();

// Back to the machine's start: one monitor, DPI support, no failures, no windows of other
// processes (this process's windows stay), the system parameters and no SetWindowPos calls.
FOLIO_EXPORT void ResetDisplay();

// "(l, t, r, b)".
FOLIO_EXPORT std::string RectText(const RECT& rc);

}  // namespace win::sim
