// The screen's device context, taken on first use, and the capture area: the rectangle of the
// primary monitor (the one that begins at (0, 0)). One per window that captures.
#pragma once

#include "win/WinUser.h"

class ScreenDCHolder {
public:
    ScreenDCHolder() = default;
    ~ScreenDCHolder() { Release(); }
    ScreenDCHolder(const ScreenDCHolder&) = delete;
    ScreenDCHolder& operator=(const ScreenDCHolder&) = delete;

    // The held context, else the desktop window's; null after a failure, whose system error
    // GetLastError then tells.
    HDC GetScreenDC();
    DWORD GetLastError() const { return m_dwLastError; }
    // The capture area, read once from the work-area service; empty when no monitor begins at
    // (0, 0).
    void GetCaptureArea(RECT* pRect);
    // Gives the context back and forgets the area and the error.
    void Release();

private:
    HDC m_hdc = nullptr;
    RECT m_rcCaptureArea{0, 0, 0, 0};
    DWORD m_dwLastError = 0;
};
