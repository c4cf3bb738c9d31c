/*
 * Copies a screen rectangle into a pixel vector through a memory DC, and describes such a vector
 * as a video frame; when a step fails, GrabScreen returns an empty vector.
 */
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
        // The old object goes back before DeleteObject, because GDI does not delete a bitmap that
        // is still selected into a DC.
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

tagAVGVideoFrame ScreenFrame(const std::vector<DWORD>& pixels, const RECT& rc) {
    tagAVGVideoFrame frame;
    frame.dwWidth = static_cast<DWORD>(rc.right - rc.left);
    frame.dwHeight = static_cast<DWORD>(rc.bottom - rc.top);
    frame.dwFormat = 8;
    frame.pData = reinterpret_cast<const BYTE*>(pixels.data());
    // A rectangle 10,20,110,70 is 100 by 50, which makes 5000 pixels and 20000 bytes.
    frame.dwSize = static_cast<DWORD>(pixels.size() * sizeof(DWORD));
    return frame;
}

}  // namespace calyx::sim::detail
