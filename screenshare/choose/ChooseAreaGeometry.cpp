/*
 * Computes positions, sizes and hit codes for choosing an area, with no state of its own: each
 * result depends on the arguments alone. During a drag the path is EdgeBands, then HitCode, then
 * DragTo with the code found. DragTo may leave the selection inverted, so ClampInto and FinishRect
 * normalise it before use, while the placement functions expect sides already in order.
 */
#include "screenshare/choose/ChooseAreaGeometry.h"

#include <algorithm>

#include "screenshare/capture/CaptureGeometry.h"

namespace ChooseArea {

namespace {

constexpr LONG kMaskOverlap = 2;
constexpr LONG kMouseTipDx = 13;
constexpr LONG kMouseTipDy = 26;
constexpr LONG kInfoTipDx = 3;
constexpr LONG kInfoTipAbove = 2;
constexpr LONG kInfoTipBelow = 3;

SIZE NonNegative(LONG cx, LONG cy) { return SIZE{std::max<LONG>(cx, 0), std::max<LONG>(cy, 0)}; }

}  // namespace

// A rectangle wholly outside collapses onto the nearest side: left -50 and right -10 against a
// screen starting at 0 both become 0. std::clamp needs its bounds in order, so vs must not be
// inverted.
RECT ClampInto(const RECT& rc, const RECT& vs) {
    const RECT n = Capture::Normalize(rc);
    return RECT{std::clamp(n.left, vs.left, vs.right), std::clamp(n.top, vs.top, vs.bottom),
                std::clamp(n.right, vs.left, vs.right), std::clamp(n.bottom, vs.top, vs.bottom)};
}

// The pieces form a pinwheel, each ending where the next begins. With a screen of 1920 x 1080 and
// a rectangle 100,200 to 500,600 they are 498 x 202, 1422 x 598, 1818 x 482 and 102 x 878.
std::array<SIZE, 4> MaskPieceSizes(const RECT& vs, const RECT& rc) {
    // Tests the far sides, so the overlap is dropped for a rectangle collapsed onto the left or
    // top edge, not for one that merely starts there.
    const LONG d = rc.right == vs.left || rc.bottom == vs.top ? 0 : kMaskOverlap;
    return {NonNegative(rc.right - vs.left - d, rc.top - vs.top + d),
            NonNegative(vs.right - rc.right + d, rc.bottom - vs.top - d),
            NonNegative(vs.right - rc.left - d, vs.bottom - rc.bottom + d),
            NonNegative(rc.left - vs.left + d, vs.bottom - rc.top - d)};
}

POINT MouseTipPos(const RECT& vs, POINT ptCursor, SIZE tip) {
    POINT pt{ptCursor.x + kMouseTipDx, ptCursor.y + kMouseTipDy};
    // Flips to the other side of the cursor: with a right edge of 1920, a cursor at 1900 and a tip
    // 100 wide, 2013 is too far, so x becomes 1787.
    if (pt.x + tip.cx > vs.right) pt.x = ptCursor.x - tip.cx - kMouseTipDx;
    if (pt.y + tip.cy > vs.bottom) pt.y = ptCursor.y - tip.cy - kMouseTipDy;
    return pt;
}

POINT ToolbarPos(const RECT& rc, SIZE bar, LONG nMargin, const RECT& rcMonitor) {
    const LONG w = bar.cx, h = bar.cy;
    const LONG right = std::min(rc.right, rcMonitor.right), bottom = std::min(rc.bottom, rcMonitor.bottom);
    POINT pt{right - w - 1, bottom + 1};
    if (rcMonitor.bottom < pt.y + h) pt = POINT{right - w - nMargin, bottom - h - nMargin};
    if (Capture::Width(rc) < w + 2 * nMargin) {
        pt.x = w < rcMonitor.right - rc.right ? rc.right + 1 : rc.left - w - 1;
        pt.y = rc.bottom - h;
    }
    // Comes after the narrow case and replaces both coordinates, so a rectangle both narrow and
    // low gets its toolbar above or below.
    if (Capture::Height(rc) < h + 2 * nMargin) {
        pt.y = h < rcMonitor.bottom - rc.bottom ? rc.bottom + 1 : rc.top - h - 1;
        pt.x = rc.right - w - 1;
    }
    return pt;
}

POINT InfoTipPos(const RECT& vs, const RECT& rc, SIZE tip) {
    POINT pt{std::max(rc.left + kInfoTipDx, vs.left), rc.top - tip.cy + kInfoTipAbove};
    // With the screen's top at 0, a tip 20 high and a rectangle at 10 give -8, so the tip moves
    // inside, to 13.
    if (pt.y < vs.top) pt.y = rc.top + kInfoTipBelow;
    return pt;
}

// HitCode relies on this order. Neighbouring bands overlap just inside the corners, which is where
// a point gets two edges at once.
std::array<RECT, 5> EdgeBands(const RECT& rc) {
    return {RECT{rc.left - kBand, rc.top, rc.left + kBand, rc.bottom},
            RECT{rc.left, rc.top - kBand, rc.right, rc.top + kBand},
            RECT{rc.right - kBand, rc.top, rc.right + kBand, rc.bottom},
            RECT{rc.left, rc.bottom - kBand, rc.right, rc.bottom + kBand},
            RECT{rc.left + kBand, rc.top + kBand, rc.right - kBand, rc.bottom - kBand}};
}

DWORD HitCode(const std::array<RECT, 5>& bands, POINT pt) {
    if (Capture::Contains(bands[4], pt)) return Hit_Inside;
    DWORD dwHit = Hit_None;
    // Left is tried before right and top before bottom, so opposite edges are never combined, even
    // when the bands of a tiny selection overlap.
    if (Capture::Contains(bands[0], pt))
        dwHit |= Hit_Left;
    else if (Capture::Contains(bands[2], pt))
        dwHit |= Hit_Right;
    if (Capture::Contains(bands[1], pt))
        dwHit |= Hit_Top;
    else if (Capture::Contains(bands[3], pt))
        dwHit |= Hit_Bottom;
    return dwHit;
}

LPCWSTR CursorOfHit(DWORD dwHit) {
    switch (dwHit) {
        case Hit_Left:
        case Hit_Right: return L"sizeWE";
        case Hit_Top:
        case Hit_Bottom: return L"sizeNS";
        case Hit_Left | Hit_Top:
        case Hit_Right | Hit_Bottom: return L"sizeNWSE";
        case Hit_Right | Hit_Top:
        case Hit_Left | Hit_Bottom: return L"sizeNESW";
        case Hit_Inside: return L"sizeAll";
        default: return nullptr;
    }
}

// Separates the two meanings of a null cursor name: Hit_None asks for the default cursor, an
// unlisted code such as 5 for no change.
bool CursorChanges(DWORD dwHit) { return dwHit == Hit_None || CursorOfHit(dwHit) != nullptr; }

void DragTo(RECT& rc, DWORD dwHit, POINT pt, POINT* pptLast, const RECT& vs) {
    // A dragged edge may cross the opposite one; the sides are not swapped here, so the grabbed
    // edge stays the same for the whole drag.
    if ((dwHit & Hit_Left) != 0)
        rc.left = pt.x;
    else if ((dwHit & Hit_Right) != 0)
        rc.right = pt.x;
    if ((dwHit & Hit_Top) != 0)
        rc.top = pt.y;
    else if ((dwHit & Hit_Bottom) != 0)
        rc.bottom = pt.y;
    if (dwHit != Hit_Inside || pptLast == nullptr) return;
    LONG dx = pt.x - pptLast->x, dy = pt.y - pptLast->y;
    // A rectangle pushed past a side is shifted back to touch it.
    if (rc.left + dx < vs.left) dx = vs.left - rc.left;
    if (rc.right + dx > vs.right) dx = vs.right - rc.right;
    if (rc.top + dy < vs.top) dy = vs.top - rc.top;
    if (rc.bottom + dy > vs.bottom) dy = vs.bottom - rc.bottom;
    rc = Capture::Offset(rc, dx, dy);
    *pptLast = pt;
}

RECT FinishRect(const RECT& rcSelection, const RECT& vs) {
    RECT rc = Capture::Normalize(rcSelection);
    rc.left = std::max(rc.left, vs.left + kFinishInset);
    rc.top = std::max(rc.top, vs.top + kFinishInsetTop);
    rc.right = std::min(rc.right, vs.right - kFinishInset);
    rc.bottom = std::min(rc.bottom, vs.bottom - kFinishInset);
    // Also repairs sides that the insets have crossed: with the screen's left at 0, a selection
    // from 0 to 1 becomes 3 to 1, and then 3 to 13.
    if (Capture::Width(rc) < kMinSide) rc.right = rc.left + kMinSide;
    if (Capture::Height(rc) < kMinSide) rc.bottom = rc.top + kMinSide;
    return rc;
}

}  // namespace ChooseArea
