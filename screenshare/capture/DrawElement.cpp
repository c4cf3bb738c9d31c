/*
 * Draws a selection rectangle and finds which handle, edge or inner part a point hits.
 * CtrlPointRectangle builds on StandardRectangle: it draws its squares over the base drawing, and
 * its hit test tries the squares first and falls back to the exact edges. Drawing and hit testing
 * both take the squares from GetControlPoints, so what is seen and what can be grabbed have the
 * same centres. Each drawing pass sets its colours and strokes between Save and Restore, leaving
 * the canvas settings as they were.
 */
#include "screenshare/capture/DrawElement.h"

#include <cmath>

#include "base/FolioLog.h"
#include "screenshare/capture/CaptureGeometry.h"
#include "win/Cursor.h"

namespace Capture {

namespace {

constexpr LPCWSTR kMoveTag = L"CapturMove";
constexpr INT kMoveLogLevel = 2;
// A control point's square reaches this far to the left and above (and one less to the right
// and below: the square is half-open).
constexpr LONG kPointReach = 2;
constexpr int kNearDistance = 5;
// A stroke 2 wide on radius 3 covers radii 2 to 4, so a fill of radius 2 just meets the ring's
// inner edge.
constexpr float kHandleRingWidth = 2.0f;
constexpr float kHandleRingRadius = 3.0f;
constexpr float kHandleFillRadius = 2.0f;

float F(LONG v) { return static_cast<float>(v); }

// One pass over the round handles: rings (stroked) or their fills.
void DrawHandles(HGCANVAS hCanvas, const RECT& rc, DWORD dwColor, bool bSmooth, int nStyle, float fRadius) {
    const LONG mx = (rc.left + rc.right) / 2;
    const LONG my = (rc.top + rc.bottom) / 2;
    const POINT handles[] = {{rc.left, rc.top},  {rc.right, rc.top}, {rc.left, rc.bottom}, {rc.right, rc.bottom},
                             {mx, rc.bottom},    {mx, rc.top},       {rc.left, my},        {rc.right, my}};
    Tessel::Save(hCanvas);
    Tessel::SetColor(hCanvas, dwColor);
    Tessel::SetSmooth(hCanvas, bSmooth ? TRUE : FALSE);
    Tessel::SetStrokeCap(hCanvas, Tessel::kCapRound);
    Tessel::SetStrokeJoin(hCanvas, Tessel::kJoinRound);
    Tessel::SetStrokeWidth(hCanvas, kHandleRingWidth);
    Tessel::SetDrawStyle(hCanvas, nStyle);
    for (const POINT& pt : handles) Tessel::DrawCircle(hCanvas, F(pt.x), F(pt.y), fRadius);
    Tessel::Restore(hCanvas);
}

}  // namespace

// The points may be any two opposite corners: (300, 200) and (350, 100) give {300, 100, 350, 200}.
// Equal points give an empty rectangle.
RECT RectFromTwoPoints(POINT p1, POINT p2) {
    const LONG left = p1.x < p2.x ? p1.x : p2.x;
    const LONG top = p1.y < p2.y ? p1.y : p2.y;
    const LONG cx = p2.x > p1.x ? p2.x - p1.x : p1.x - p2.x;
    const LONG cy = p2.y > p1.y ? p2.y - p1.y : p1.y - p2.y;
    return RECT{left, top, left + cx, top + cy};
}

void StandardRectangle::Draw(HGCANVAS hCanvas) const {
    Tessel::Save(hCanvas);
    Tessel::SetColor(hCanvas, m_dwColor);
    Tessel::SetStrokeWidth(hCanvas, static_cast<float>(m_nLineWidth));
    Tessel::SetSmooth(hCanvas, FALSE);
    Tessel::SetDrawStyle(hCanvas, Tessel::kDrawStyleStroke);
    Tessel::DrawRectangle(hCanvas, F(m_rect.left), F(m_rect.top), F(Width(m_rect)), F(Height(m_rect)));
    Tessel::Restore(hCanvas);
    if (!m_bSelected) return;
    // Two full passes, with the rings first, so the fills lie on top where handles of a small
    // rectangle overlap.
    DrawHandles(hCanvas, m_rect, m_dwHandleOutline, m_bSmooth, Tessel::kDrawStyleStroke, kHandleRingRadius);
    DrawHandles(hCanvas, m_rect, m_dwHandleFill, m_bSmooth, Tessel::kDrawStyleFill, kHandleFillRadius);
}

// Corners come before edges, and edges before the inside. For {100, 100, 300, 200} the point (300,
// 150) is Hit_Right, while (301, 150) hits nothing. A rectangle of no size answers Hit_TopLeft at
// its one point.
int StandardRectangle::HitTest(POINT pt) const {
    const RECT& rc = m_rect;
    if (pt.x == rc.left && pt.y == rc.top) return Hit_TopLeft;
    if (pt.x == rc.right && pt.y == rc.bottom) return Hit_BottomRight;
    if (pt.x == rc.right && pt.y == rc.top) return Hit_TopRight;
    if (pt.x == rc.left && pt.y == rc.bottom) return Hit_BottomLeft;
    const bool bInnerX = rc.left < pt.x && pt.x < rc.right;
    const bool bInnerY = rc.top < pt.y && pt.y < rc.bottom;
    if (pt.y == rc.top && bInnerX) return Hit_Top;
    if (pt.x == rc.right && bInnerY) return Hit_Right;
    if (pt.y == rc.bottom && bInnerX) return Hit_Bottom;
    if (pt.x == rc.left && bInnerY) return Hit_Left;
    if (rc.left <= pt.x && pt.x < rc.right && rc.top <= pt.y && pt.y < rc.bottom) return Hit_Inside;
    return Hit_None;
}

// One point follows the mouse and the other is the fixed opposite corner or side, so crossing over
// it still gives an ordered rectangle. Any other code, Hit_Inside included, empties the rectangle;
// shifting is the task of Move.
void StandardRectangle::Resize(int nHitCode, LONG x, LONG y, LONG left, LONG top, LONG right, LONG bottom) {
    POINT p1{}, p2{};
    switch (nHitCode) {
        case Hit_Left: p1 = {x, top}, p2 = {right, bottom}; break;
        case Hit_Right: p1 = {left, top}, p2 = {x, bottom}; break;
        case Hit_Top: p1 = {left, y}, p2 = {right, bottom}; break;
        case Hit_Bottom: p1 = {left, top}, p2 = {right, y}; break;
        case Hit_TopLeft: p1 = {x, y}, p2 = {right, bottom}; break;
        case Hit_TopRight: p1 = {left, bottom}, p2 = {x, y}; break;
        case Hit_BottomLeft: p1 = {x, y}, p2 = {right, top}; break;
        case Hit_BottomRight: p1 = {x, y}, p2 = {left, top}; break;
        default: m_rect = RECT{0, 0, 0, 0}; return;
    }
    m_rect = RectFromTwoPoints(p1, p2);
}

// Shifts by the way since the last call, so SetMoveOrigin has to be given the press point first.
// From origin (50, 50), Move(60, 55) shifts by 10 and 5, and a following Move(61, 55) by 1 and 0.
INT StandardRectangle::Move(LONG x, LONG y) {
    const LONG dx = x - m_ptMoveOrigin.x;
    const LONG dy = y - m_ptMoveOrigin.y;
    FOLIO_LOG(kMoveLogLevel, kMoveTag, L"move sz :%d-%d ", dx, dy);
    SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
    m_rect = Offset(m_rect, dx, dy);
    // Without the new origin the next call would add this step again.
    m_ptMoveOrigin = POINT{x, y};
    return 0;
}

// Clockwise from the top left. The order matters because both hit tests let the last match win.
void CtrlPointRectangle::GetControlPoints(ControlPoint (&points)[kPointCount]) const {
    const RECT& rc = m_rect;
    const LONG mx = (rc.left + rc.right) / 2;
    const LONG my = (rc.top + rc.bottom) / 2;
    points[0] = {{rc.left, rc.top}, Hit_TopLeft};
    points[1] = {{mx, rc.top}, Hit_Top};
    points[2] = {{rc.right, rc.top}, Hit_TopRight};
    points[3] = {{rc.right, my}, Hit_Right};
    points[4] = {{rc.right, rc.bottom}, Hit_BottomRight};
    points[5] = {{mx, rc.bottom}, Hit_Bottom};
    points[6] = {{rc.left, rc.bottom}, Hit_BottomLeft};
    points[7] = {{rc.left, my}, Hit_Left};
}

void CtrlPointRectangle::Draw(HGCANVAS hCanvas) const {
    StandardRectangle::Draw(hCanvas);
    ControlPoint points[kPointCount];
    GetControlPoints(points);
    Tessel::Save(hCanvas);
    Tessel::SetColor(hCanvas, m_dwPointColor);
    // The size of a point is given as the stroke width; the square cap makes it a square.
    Tessel::SetStrokeWidth(hCanvas, static_cast<float>(m_nPointSize));
    Tessel::SetSmooth(hCanvas, FALSE);
    Tessel::SetStrokeCap(hCanvas, Tessel::kCapSquare);
    for (const ControlPoint& cp : points) Tessel::DrawPoint(hCanvas, F(cp.pt.x), F(cp.pt.y));
    Tessel::Restore(hCanvas);
}

int CtrlPointRectangle::HitTest(POINT pt) const {
    ControlPoint points[kPointCount];
    GetControlPoints(points);
    int nHit = Hit_None;
    for (const ControlPoint& cp : points) {
        // A point at x = 300 accepts 298 to 301. On a tiny rectangle the squares overlap: in {100,
        // 100, 102, 102} the point (101, 101) lies in all eight, and the last, Hit_Left, is the
        // answer.
        if (cp.pt.x - kPointReach <= pt.x && pt.x < cp.pt.x + kPointReach && cp.pt.y - kPointReach <= pt.y &&
            pt.y < cp.pt.y + kPointReach)
            nHit = cp.nHitCode;
    }
    return nHit != Hit_None ? nHit : StandardRectangle::HitTest(pt);
}

int CtrlPointRectangle::HitTestNear(POINT pt) const {
    ControlPoint points[kPointCount];
    GetControlPoints(points);
    int nHit = Hit_None;
    for (const ControlPoint& cp : points) {
        const float dx = static_cast<float>(pt.x - cp.pt.x);
        const float dy = static_cast<float>(pt.y - cp.pt.y);
        // The distance is cut to a whole number first: 4.9 counts as 4 and is near, while an
        // offset of (3, 4) gives 5 and is not. Edges are not tried here.
        if (static_cast<int>(std::sqrt(dx * dx + dy * dy)) < kNearDistance) nHit = cp.nHitCode;
    }
    return nHit;
}

}  // namespace Capture
