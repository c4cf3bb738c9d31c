// Pictures of the desktop and of windows for the elements that show them (the screen-share
// choosers and previews, the document view), and the aspect fit they are sized with. Each
// picture utility sets the element's image mode to 4 (stretched over the element) and hands
// it a texture that the element takes over; on E_FAIL the element is left as it was.
#pragma once

#include "win/WinTypes.h"
#include "win/WinUser.h"
#include "zk/ZKElement.h"

// Shrinks one side of the box so that it takes the aspect ratio w : h: the height when
// cx * h <= cy * w, else the width (products in 64 bits, division truncating). A ratio with
// a side of 0 or less leaves the box as it is.
void FitToAspect(SIZE* pSize, LONG w, LONG h);

// The rectangle of the desktop (screen coordinates), at its size or fitted into pFitSize.
// E_FAIL for a null element or rectangle, a rectangle without width or height, or when no
// canvas could be made.
HRESULT CaptureDesktopRectToImage(IZKElement* pElement, const RECT* pRect, const SIZE* pFitSize);
// The window's big icon, else its class icon, at the system's icon size. E_FAIL for a null
// element or a window without an icon.
HRESULT CaptureWindowIconToImage(IZKElement* pElement, HWND hWnd);
// Modes of CaptureWindowToImage: the window paints itself, or its screen pixels are copied.
constexpr INT kCaptureCopyFromScreen = 0;
constexpr INT kCapturePrintWindow = 1;
// The window's picture at its size (a minimised window at its restored size), or fitted into
// pFitSize. E_FAIL for a null element or window, or a window without width or height.
HRESULT CaptureWindowToImage(IZKElement* pElement, HWND hWnd, INT nMode, const SIZE* pFitSize);
