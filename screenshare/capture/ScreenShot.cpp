/*
 * Copies the capture area of the screen into a canvas that it owns until the next Capture or Free.
 * Since Capture reports no failure, callers have to test Canvas() for null.
 */
#include "screenshare/capture/ScreenShot.h"

#include "base/FolioLog.h"
#include "screenshare/capture/CaptureGeometry.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

constexpr LPCWSTR kTag = L"ScreenCaptureLog";
constexpr INT kLogLevel = 2;
// SRCCOPY | CAPTUREBLT: layered windows are copied too.
constexpr DWORD kScreenCopy = 0x40CC0020;
constexpr DWORD kOpaque = 0xFF000000;

}  // namespace

bool ScreenShot::Capture(ScreenDCHolder& holder) {
    // A repeated capture would otherwise leak the previous canvas.
    if (m_hCanvas != nullptr) Tessel::DeleteCanvas(m_hCanvas);
    m_hCanvas = nullptr;
    const HDC hdcScreen = holder.GetScreenDC();
    if (hdcScreen == nullptr)
        FOLIO_LOG(kLogLevel, kTag, L"Get screen DC failed! Error code is: %d!", holder.GetLastError());
    RECT rcArea{0, 0, 0, 0};
    holder.GetCaptureArea(&rcArea);
    const LONG cx = Capture::Width(rcArea);
    const LONG cy = Capture::Height(rcArea);
    m_hCanvas = Tessel::CreateCanvas(cx, cy, 0);
    if (m_hCanvas == nullptr) FOLIO_LOG(kLogLevel, kTag, L"Create canvas failed! There may be handle leaks!!!");
    const HDC hdcCanvas = m_hCanvas != nullptr ? Tessel::GetCanvasHandle(m_hCanvas) : nullptr;
    // The area's corner lands at (0, 0) of the canvas. Without a canvas the target is null, the
    // copy fails and the fill below is skipped.
    if (!BitBlt(hdcCanvas, 0, 0, cx, cy, hdcScreen, rcArea.left, rcArea.top, kScreenCopy)) {
        FOLIO_LOG(kLogLevel, kTag, L"Bitblt the screen to canvas failed! Error code is: %d!", ::GetLastError());
    } else {
        const RECT rcAll{0, 0, cx, cy};
        // GDI copies leave no usable alpha; setting only that channel keeps the colours and makes
        // the picture opaque for blending.
        Tessel::FillSolidRectEx(m_hCanvas, &rcAll, kOpaque, Tessel::kFillAlphaOnly);
    }
    return true;
}

void ScreenShot::Free() {
    if (m_hCanvas != nullptr) Tessel::DeleteCanvas(m_hCanvas);
    if (m_hSecondCanvas != nullptr) Tessel::DeleteCanvas(m_hSecondCanvas);
    // Cleared so that the destructor's call after an explicit Free deletes nothing twice.
    m_hCanvas = nullptr;
    m_hSecondCanvas = nullptr;
}
