// The GDI subset of the emulated platform: device contexts over 32-bit pixels (the desktop's,
// a window's, a memory context's selected bitmap, or a surface another library registers),
// copies between them, bitmaps and their bits, icons.
//
// Pixels are 0xAARRGGBB values as in a 32-bit top-down DIB (win/Surface.h). The desktop's DC
// (GetDC of null or of GetDesktopWindow) shows the emulated desktop in screen coordinates; a
// window's DC shows the desktop at the window's rectangle, its origin at the window's corner.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"
#include "win/WinUser.h"

using HGDIOBJ = void*;
using HBITMAP = struct HBITMAP__*;

constexpr DWORD SRCCOPY = 0x00CC0020;
// Includes layered windows in a copy from the screen; the emulated screen has no others.
constexpr DWORD CAPTUREBLT = 0x40000000;

// The desktop window (its DC is the desktop's).
FOLIO_EXPORT HWND GetDesktopWindow();

// The system's shared objects; only the white brush is known (null for any other). They are
// never deleted: DeleteObject answers FALSE for one.
constexpr int WHITE_BRUSH = 0;
FOLIO_EXPORT HGDIOBJ GetStockObject(int nObject);

// Copies cx x cy pixels from (xSrc, ySrc) of the source into (x, y) of the target, each
// clipped to its surface (source pixels off the desktop are opaque black). Only SRCCOPY is
// known (with or without CAPTUREBLT); anything else, or an unknown DC, is FALSE with the last
// error set.
FOLIO_EXPORT BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc, DWORD rop);

// A memory DC; it shows the bitmap selected into it (none at first: a 1 x 1 black one).
FOLIO_EXPORT HDC CreateCompatibleDC(HDC hdc);
FOLIO_EXPORT BOOL DeleteDC(HDC hdc);
// A black bitmap of that size; null for a size below 1.
FOLIO_EXPORT HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
// Selects a bitmap into a memory DC and gives the one before (null on failure).
FOLIO_EXPORT HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
FOLIO_EXPORT BOOL DeleteObject(HGDIOBJ h);

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};
// For a bitmap: fills a BITMAP (32 bits a pixel, bmBits null); the bytes written, 0 on failure.
FOLIO_EXPORT int GetObjectW(HGDIOBJ h, int cbBuffer, void* pv);
// Copies the bitmap's bits (top-down, bmWidthBytes a row) into the buffer, at most cb bytes;
// the bytes copied.
FOLIO_EXPORT LONG GetBitmapBits(HBITMAP hBitmap, LONG cb, void* pvBits);

// Asks the window to draw itself into the DC at (0, 0): the window's own picture when it has
// one (win/GdiSim.h), else what the desktop shows at its rectangle. FALSE for no window.
FOLIO_EXPORT BOOL PrintWindow(HWND hWnd, HDC hdcBlt, UINT nFlags);

// Icons: pictures made by CreateIconFromPixels (win/GdiSim.h) or by the sim.
constexpr UINT DI_NORMAL = 0x0003;
// Draws the icon stretched to cx x cy (0: its own size) at (x, y), blended over the target.
FOLIO_EXPORT BOOL DrawIconEx(HDC hdc, int x, int y, HICON hIcon, int cx, int cy, UINT istepIfAniCur,
                             HBRUSH hbrFlickerFreeDraw, UINT diFlags);
FOLIO_EXPORT BOOL DestroyIcon(HICON hIcon);
