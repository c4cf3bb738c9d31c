#include "base/MonitorUtil.h"

HRESULT GetMonitorFromPoint(LONG x, LONG y, HMONITOR* phMonitor) {
    if (phMonitor == nullptr) return E_INVALIDARG;
    *phMonitor = MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONULL);
    return S_OK;
}

HMONITOR GetMonitorAtCentre(const RECT& rc) {
    return MonitorFromPoint(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}, MONITOR_DEFAULTTONULL);
}

HRESULT GetMonitorRect(HMONITOR hMonitor, RECT* pRect, BOOL bWorkArea) {
    if (hMonitor == nullptr || pRect == nullptr) return E_INVALIDARG;
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(hMonitor, &info)) return E_FAIL;
    *pRect = bWorkArea ? info.rcWork : info.rcMonitor;
    return S_OK;
}

HRESULT GetMonitorRectFromPoint(LONG x, LONG y, RECT* pRect, BOOL bWorkArea) {
    if (pRect == nullptr) return E_INVALIDARG;
    const HMONITOR hMonitor = MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTOPRIMARY);
    if (hMonitor == nullptr) return E_FAIL;
    return GetMonitorRect(hMonitor, pRect, bWorkArea);
}
