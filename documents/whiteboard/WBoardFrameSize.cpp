/*
 * Trims a frame to the aligned size and fits a 4:3 picture, in integer arithmetic.
 */
#include "documents/whiteboard/WBoardFrameSize.h"

namespace WBoardFrameSize {

SIZE AlignFrame(IZKElement* pFrame) {
    SIZE size{};
    if (pFrame == nullptr) return size;
    const RECT rcNone{0, 0, 0, 0};
    // Margins left from an earlier call would otherwise shrink the size measured below.
    pFrame->SetMargins(&rcNone);
    RECT rc{};
    if (SUCCEEDED(pFrame->GetRect(&rc)) && rc.right > rc.left && rc.bottom > rc.top)
        size = SIZE{rc.right - rc.left, rc.bottom - rc.top};
    else
        pFrame->GetSize(&size);
    const LONG rx = size.cx % 16, ry = size.cy % 2;
    if (rx > 0 || ry > 0) {
        // For 1285x721, rx is 5 and ry is 1: margins (2, 1, 3, 0) leave 1280x720.
        const RECT rcMargins{rx / 2, ry, rx - rx / 2, 0};
        pFrame->SetMargins(&rcMargins);
    }
    return size;
}

SIZE PaintSize(SIZE frame) {
    SIZE paint = frame;
    // 1280x720 is wider than 4:3, so the height stays and the width becomes 960.
    if (3 * paint.cx <= 4 * paint.cy)
        paint.cy = 3 * paint.cx / 4;
    else
        paint.cx = 4 * paint.cy / 3;
    paint.cx -= paint.cx % 16;
    paint.cy -= paint.cy % 2;
    return paint;
}

}  // namespace WBoardFrameSize
