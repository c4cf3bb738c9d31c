#include "calyx/ScreenGrab.h"

#include "win/Gdi.h"
#include "win/GdiSim.h"
#include "win/WinUser.h"

namespace calyx::sim::detail {

std::vector<DWORD> GrabScreen(HWND hWnd, const RECT& rc) {
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    if (cx <= 0 || cy <= 0) return {};
    std::vector<DWORD> pixels;
    HDC hScreen = GetDC(hWnd);
    if (hScreen == nullptr) return {};
    HDC hMem = CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = hMem != nullptr ? CreateCompatibleBitmap(hScreen, cx, cy) : nullptr;
    if (hBitmap != nullptr) {
        HGDIOBJ hOld = SelectObject(hMem, hBitmap);
        if (BitBlt(hMem, 0, 0, cx, cy, hScreen, rc.left, rc.top, SRCCOPY | CAPTUREBLT))
            pixels = win::sim::BitmapPixels(hBitmap);
        SelectObject(hMem, hOld);
        DeleteObject(hBitmap);
    }
    if (hMem != nullptr) DeleteDC(hMem);
    ReleaseDC(hWnd, hScreen);
    return pixels;
}

}  // namespace calyx::sim::detail
