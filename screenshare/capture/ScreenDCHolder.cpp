/*
 * Fetches the desktop's device context and the primary monitor's rectangle on demand and keeps
 * both until Release.
 */
#include "screenshare/capture/ScreenDCHolder.h"

#include "base/VirtualWorkArea.h"
#include "screenshare/capture/CaptureGeometry.h"
#include "win/Gdi.h"
#include "win/Module.h"

HDC ScreenDCHolder::GetScreenDC() {
    if (m_hdc != nullptr) return m_hdc;
    m_hdc = GetDC(GetDesktopWindow());
    if (m_hdc == nullptr) m_dwLastError = ::GetLastError();
    return m_hdc;
}

void ScreenDCHolder::GetCaptureArea(RECT* pRect) {
    // Empty means not yet read, so a query that found nothing is repeated on the next call.
    if (Capture::IsEmpty(m_rcCaptureArea)) GetVirtualWorkArea().GetPrimaryMonitorRect(&m_rcCaptureArea);
    if (pRect != nullptr) *pRect = m_rcCaptureArea;
}

void ScreenDCHolder::Release() {
    if (m_hdc != nullptr) ReleaseDC(GetDesktopWindow(), m_hdc);
    m_hdc = nullptr;
    m_rcCaptureArea = RECT{0, 0, 0, 0};
    m_dwLastError = 0;
}
