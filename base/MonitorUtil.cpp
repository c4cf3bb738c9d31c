#include "base/MonitorUtil.h"

HRESULT GetMonitorFromPoint(LONG x, LONG y, HMONITOR* phMonitor) {
    if (phMonitor == nullptr) return E_INVALIDARG;
    *phMonitor = MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONULL);
    return S_OK;
}

HRESULT GetMonitorRect(HMONITOR hMonitor, RECT* pRect, BOOL bWorkArea) {
    if (hMonitor == nullptr || pRect == nullptr) return E_INVALIDARG;
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(hMonitor, &info)) return E_FAIL;
    *pRect = bWorkArea ? info.rcWork : info.rcMonitor;
    return S_OK;
}
