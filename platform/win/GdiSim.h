// Control surface of the emulated screen's pixels: the desktop, pictures windows draw of
// themselves, icons, and what the GDI objects hold.
#pragma once

#include <cstddef>
#include <vector>

#include "com/Export.h"
#include "win/Gdi.h"

namespace win::sim {

// The desktop covers the monitors' bounds (screen coordinates) and starts a plain 0xFF3A6EA5.
FOLIO_EXPORT void FillDesktop(const RECT& rc, DWORD dwArgb);
FOLIO_EXPORT void SetDesktopPixel(LONG x, LONG y, DWORD dwArgb);
// The desktop's plain colour again under the rectangle.
FOLIO_EXPORT void ClearDesktop(const RECT& rc);
// 0 off the desktop.
FOLIO_EXPORT DWORD DesktopPixel(LONG x, LONG y);
// While set, the desktop's DC and window DCs read as the composed screen: the desktop's own
// pixels as background, then the top-level windows (visible, not iconic) in z-order, each
// showing WindowPicturePixel; layered windows only for a BitBlt with CAPTUREBLT. PrintWindow
// then gives a window's own picture. Off by default; ResetDesktop turns it off.
FOLIO_EXPORT void SetDesktopComposed(bool composed);
// The picture of a window at an offset within it: opaque, a function of the handle and offset.
FOLIO_EXPORT DWORD WindowPicturePixel(HWND hWnd, LONG dx, LONG dy);
// What the composed screen shows at a screen point (0 off the desktop).
FOLIO_EXPORT DWORD ExpectedScreenPixel(LONG x, LONG y, bool bCaptureLayered);
// GetDC fails with this system error from now on (0: it works again).
FOLIO_EXPORT void SetGetDCFails(DWORD dwError);
// The desktop plain again; no window pictures; GetDC works.
FOLIO_EXPORT void ResetDesktop();
// What PrintWindow draws of the window (cx * cy pixels); a wrong count drops the picture.
FOLIO_EXPORT void SetWindowPicture(HWND hWnd, int cx, int cy, const std::vector<DWORD>& pixels);
// An icon of those pixels (cx * cy of them); null for a wrong count.
FOLIO_EXPORT HICON CreateIconFromPixels(int cx, int cy, const std::vector<DWORD>& pixels);
FOLIO_EXPORT std::vector<DWORD> BitmapPixels(HBITMAP hBitmap);
// Bitmaps, memory DCs and window DCs not yet deleted or released.
FOLIO_EXPORT std::size_t LiveGdiObjects();

}  // namespace win::sim
