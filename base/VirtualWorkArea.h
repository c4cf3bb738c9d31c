// CVirtualWorkArea: the monitors of the desktop, each with its work area (the screen minus
// task bars) and its full rectangle, in logical pixels (as a window unaware of DPI sees them)
// and in physical pixels (per-monitor DPI), with the monitor's handle. Windows ask it where
// they may be placed and which monitor is the primary one, and register to hear when the
// display configuration changes.
//
// One object serves the process (GetVirtualWorkArea): built while the library loads and
// destroyed at unload. A display change only marks the lists stale; the next query rebuilds
// them. UI thread only; its records go to the plain log channel under "VirtualWorkArea".
#pragma once

#include <vector>

#include "IVirtualWorkAreaSink.h"
#include "win/WinUser.h"

class CVirtualWorkArea {
public:
    // Loads User32 and looks up its per-monitor DPI functions; no window exists yet.
    CVirtualWorkArea();
    // Lets User32 go and destroys both windows.
    ~CVirtualWorkArea();
    CVirtualWorkArea(const CVirtualWorkArea&) = delete;
    CVirtualWorkArea& operator=(const CVirtualWorkArea&) = delete;

    // Sinks are held without a reference, in registration order; adding one twice tells it
    // twice. A sink removes itself before it is destroyed.
    void AddDisplayChangeSink(IVirtualWorkAreaSink* pSink);
    // Removes the first occurrence; nothing for a sink not registered.
    void RemoveDisplayChangeSink(IVirtualWorkAreaSink* pSink);

    // The thread's DPI awareness through the system function, the previous context into
    // *pPrevious when given; E_FAIL on a system without the function.
    HRESULT SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT context, DPI_AWARENESS_CONTEXT* pPrevious);

    // The monitor whose logical rectangle starts at (0, 0); null when none does.
    HMONITOR GetPrimaryMonitor();
    // That monitor's logical rectangle; FALSE, output untouched, when none starts at (0, 0).
    BOOL GetPrimaryMonitorRect(RECT* pRect);
    // The union of every logical monitor rectangle; output untouched when no monitor is known.
    // TRUE.
    BOOL GetVirtualScreenRect(RECT* pRect);
    // The logical work areas; without any, one from the system's primary work area or, when
    // that cannot be read, (0, 0, 1440, 1080). TRUE.
    BOOL GetWorkAreas(std::vector<RECT>& vrcWorkArea);
    // GetWorkAreas cut to at most nMaxCount areas. TRUE.
    BOOL GetWorkAreaList(std::vector<RECT>& vrcWorkArea, std::size_t nMaxCount);
    // The logical work areas and the monitors in the same order; without any, one work area as
    // GetWorkAreas gives it and the system's primary monitor. TRUE.
    BOOL GetWorkAreasAndMonitors(std::vector<RECT>& vrcWorkArea, std::vector<HMONITOR>& vhMonitor);
    // TRUE when more than one monitor is known (rebuilt first only when stale).
    BOOL IsMultiMonitor();

    // The display changed: the lists are stale and every sink is told, in registration order.
    // The screen capture calls it to force a rebuild.
    void ScreenDisplayChange();

    // Logical to physical pixels in place; S_FALSE, unchanged, on a system without the
    // per-monitor function; E_INVALIDARG for a null rectangle.
    HRESULT LogicalToPhysicalRect(RECT* pRect);

private:
    using PFN_LogicalToPhysicalPoint = BOOL (*)(HWND hWnd, POINT* pPoint);
    using PFN_SetThreadDpiAwarenessContext = DPI_AWARENESS_CONTEXT (*)(DPI_AWARENESS_CONTEXT context);

    // Rebuilds when stale: the monitor window is made when there is none, then a forced update.
    void Refresh();
    // Refresh, then an update that enumerates only when the lists are empty or failed.
    void PrepareQuery();
    void UpdateVirtualWorkArea(BOOL bForce);
    void ClearArrays();
    // Files one monitor in all five arrays.
    void FileMonitor(const RECT& rcWork, const RECT& rcPhysicalWork, const RECT& rcMonitor,
                     const RECT& rcPhysicalMonitor, HMONITOR hMonitor);
    static BOOL CallbackScreen(HMONITOR hMonitor, HDC hdc, RECT* prcMonitor, LPARAM dwData);
    static LRESULT MonitorWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // A hidden 100 x 100 window of its own class at (0, 0).
    static HWND CreateHiddenWindow(LPCWSTR pszClassName, WNDPROC pfnWndProc);

    std::vector<RECT> m_vrcWorkArea;
    std::vector<RECT> m_vrcPhysicalWorkArea;
    std::vector<RECT> m_vrcMonitor;
    std::vector<RECT> m_vrcPhysicalMonitor;
    std::vector<HMONITOR> m_vhMonitor;
    BOOL m_bLastGetError = FALSE;
    BOOL m_bDirty = TRUE;
    std::vector<IVirtualWorkAreaSink*> m_vecSinks;
    HWND m_hMonitorWnd = nullptr;
    HWND m_hTransformWnd = nullptr;
    HMODULE m_hUser32 = nullptr;
    PFN_LogicalToPhysicalPoint m_pfnLogicalToPhysicalPoint = nullptr;
    PFN_SetThreadDpiAwarenessContext m_pfnSetThreadDpiAwarenessContext = nullptr;
};

// The process's one work-area object.
CVirtualWorkArea& GetVirtualWorkArea();
