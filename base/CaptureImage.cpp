#include "base/CaptureImage.h"

#include <cstdint>

#include "com/ComPtr.h"
#include "tessel/Tessel.h"
#include "win/Gdi.h"
#include "win/Window.h"
#include "zk/ZKTexture.h"

namespace {

constexpr int kDesktopResizeQuality = 3;
constexpr int kWindowResizeQuality = 4;

CJMComPtr<IZKTextureSupporter> PictureOf(IZKElement* pElement) {
    return com::QueryTo<IZKTextureSupporter>(pElement);
}

// The element shows the texture stretched; it takes the texture over.
void GiveTexture(IZKTextureSupporter* pPicture, HGTEXTURE hTexture) {
    pPicture->SetImageMode(kZKImageModeStretch);
    if (FAILED(pPicture->SetTexture(hTexture))) Tessel::DeleteTexture(hTexture);
}

}  // namespace

void FitToAspect(SIZE* pSize, LONG w, LONG h) {
    if (pSize == nullptr || w <= 0 || h <= 0) return;
    const std::int64_t cxh = static_cast<std::int64_t>(pSize->cx) * h;
    const std::int64_t cyw = static_cast<std::int64_t>(pSize->cy) * w;
    if (cxh <= cyw)
        pSize->cy = static_cast<LONG>(cxh / w);
    else
        pSize->cx = static_cast<LONG>(cyw / h);
}

HRESULT CaptureDesktopRectToImage(IZKElement* pElement, const RECT* pRect, const SIZE* pFitSize) {
    CJMComPtr<IZKTextureSupporter> spPicture = PictureOf(pElement);
    if (!spPicture || pRect == nullptr) return E_FAIL;
    const LONG cx = pRect->right - pRect->left;
    const LONG cy = pRect->bottom - pRect->top;
    if (cx <= 0 || cy <= 0) return E_FAIL;

    HGCANVAS hCanvas = Tessel::CreateCanvas(cx, cy, 0);
    if (hCanvas == nullptr) return E_FAIL;
    const HWND hDesktop = GetDesktopWindow();
    const HDC hdcDesktop = GetDC(hDesktop);
    BitBlt(Tessel::GetCanvasHandle(hCanvas), 0, 0, cx, cy, hdcDesktop, pRect->left, pRect->top, SRCCOPY);
    if (hdcDesktop != nullptr) ReleaseDC(hDesktop, hdcDesktop);

    HGTEXTURE hCanvasTexture = Tessel::GetTexture(hCanvas);
    HGTEXTURE hShown = nullptr;
    if (pFitSize == nullptr) {
        hShown = Tessel::CreateTexture(cx, cy, 0);
        if (hShown != nullptr) Tessel::CopyTexture(hShown, 0, 0, hCanvasTexture, nullptr);
    } else {
        SIZE size = *pFitSize;
        FitToAspect(&size, cx, cy);
        hShown = Tessel::ResizeTexture(hCanvasTexture, size.cx, size.cy, kDesktopResizeQuality);
    }
    if (hShown != nullptr) GiveTexture(spPicture, hShown);
    Tessel::ReleaseTexture(hCanvasTexture);
    Tessel::DeleteCanvas(hCanvas);
    return S_OK;
}

HRESULT CaptureWindowIconToImage(IZKElement* pElement, HWND hWnd) {
    CJMComPtr<IZKTextureSupporter> spPicture = PictureOf(pElement);
    if (!spPicture) return E_FAIL;
    HICON hIcon = reinterpret_cast<HICON>(SendMessageW(hWnd, WM_GETICON, ICON_BIG, 0));
    if (hIcon == nullptr) hIcon = reinterpret_cast<HICON>(GetClassLongPtrW(hWnd, GCLP_HICON));
    if (hIcon == nullptr) return E_FAIL;
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    HGCANVAS hCanvas = Tessel::CreateCanvas(cx, cy, Tessel::kFilterSmooth);
    if (hCanvas == nullptr) return E_FAIL;
    DrawIconEx(Tessel::GetCanvasHandle(hCanvas), 0, 0, hIcon, cx, cy, 0, nullptr, DI_NORMAL);
    GiveTexture(spPicture, Tessel::CanvasToTexture(hCanvas));
    return S_OK;
}

HRESULT CaptureWindowToImage(IZKElement* pElement, HWND hWnd, INT nMode, const SIZE* pFitSize) {
    CJMComPtr<IZKTextureSupporter> spPicture = PictureOf(pElement);
    if (!spPicture || hWnd == nullptr) return E_FAIL;
    RECT rc{0, 0, 0, 0};
    WINDOWPLACEMENT placement{};
    if (IsIconic(hWnd) && GetWindowPlacement(hWnd, &placement))
        rc = placement.rcNormalPosition;
    else if (!GetWindowRect(hWnd, &rc))
        return E_FAIL;
    const LONG cx = rc.right - rc.left;
    const LONG cy = rc.bottom - rc.top;
    if (cx <= 0 || cy <= 0) return E_FAIL;

    const HDC hdcWindow = GetDC(hWnd);
    const HDC hdcMemory = CreateCompatibleDC(hdcWindow);
    const HBITMAP hBitmap = CreateCompatibleBitmap(hdcWindow, cx, cy);
    const HGDIOBJ hOld = SelectObject(hdcMemory, hBitmap);
    if (nMode == kCapturePrintWindow)
        PrintWindow(hWnd, hdcMemory, 0);
    else if (nMode == kCaptureCopyFromScreen)
        BitBlt(hdcMemory, 0, 0, cx, cy, hdcWindow, 0, 0, SRCCOPY);
    if (hdcWindow != nullptr) ReleaseDC(hWnd, hdcWindow);
    if (hOld != nullptr) SelectObject(hdcMemory, hOld);
    if (hdcMemory != nullptr) DeleteDC(hdcMemory);

    HGTEXTURE hTexture = Tessel::CreateTexture(cx, cy, Tessel::kFilterSmooth);
    int nPitch = 0;
    if (BYTE* pBits = Tessel::LockTextureBits(hTexture, &nPitch)) {
        BITMAP bm{};
        if (hBitmap != nullptr && GetObjectW(hBitmap, sizeof bm, &bm) != 0) {
            // The bitmap's bytes, never more than the texture holds.
            const std::int64_t nBitmapBytes = static_cast<std::int64_t>(bm.bmWidthBytes) * bm.bmHeight;
            const std::int64_t nTextureBytes = static_cast<std::int64_t>(nPitch) * cy;
            GetBitmapBits(hBitmap, static_cast<LONG>(nBitmapBytes < nTextureBytes ? nBitmapBytes : nTextureBytes), pBits);
        }
        Tessel::UnlockTextureBits(hTexture);
    }
    if (hBitmap != nullptr) DeleteObject(hBitmap);
    if (hTexture == nullptr) return E_FAIL;

    if (pFitSize != nullptr) {
        SIZE size = *pFitSize;
        FitToAspect(&size, cx, cy);
        if (HGTEXTURE hResized = Tessel::ResizeTexture(hTexture, size.cx, size.cy, kWindowResizeQuality)) {
            GiveTexture(spPicture, hResized);
            Tessel::DeleteTexture(hTexture);
            return S_OK;
        }
    }
    GiveTexture(spPicture, hTexture);
    return S_OK;
}
