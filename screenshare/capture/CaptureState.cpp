/*
 * Turns mouse drags over the screen shot into a chosen rectangle. SelectState drags out a new one
 * and, on release, asks the owner to switch to an AdjustState, which moves or resizes it and keeps
 * the toolbar beside it. Rectangles stay in the coordinates of the mouse messages and are shifted
 * by the capture area's origin for drawing, repainting and copying. Both states share DrawRegion
 * and InvalidateInflated, and a temporary CtrlPointRectangle does the outline and the hit tests.
 */
#include "screenshare/capture/CaptureState.h"

#include <new>

#include "screenshare/capture/CaptureGeometry.h"
#include "screenshare/capture/CaptureUtil.h"
#include "screenshare/capture/DrawElement.h"
#include "screenshare/capture/ScreenShot.h"
#include "win/Cursor.h"
#include "win/Module.h"

namespace Capture {

namespace {

// Moves the rectangle, never resizing it, so that it lies inside the area: first right and
// down by what sticks out left and above, then left and up by what sticks out right and
// below (a rectangle larger than the area ends on its right and bottom edges).
RECT KeepInside(RECT rc, const RECT& area) {
    // With an area 0 to 1920 wide, a rectangle from -30 to 170 gets dx = 30 and becomes 0 to 200;
    // one from 1750 to 1950 gets dx = -30 in the second step and becomes 1720 to 1920.
    LONG dx = rc.left < area.left ? area.left - rc.left : 0;
    LONG dy = rc.top < area.top ? area.top - rc.top : 0;
    rc = Offset(rc, dx, dy);
    dx = rc.right > area.right ? area.right - rc.right : 0;
    dy = rc.bottom > area.bottom ? area.bottom - rc.bottom : 0;
    return Offset(rc, dx, dy);
}

constexpr LPCWSTR kSelectionCursorModule = L"Optic.dll";
constexpr WORD kSelectionCursorId = 202;

// The part r of the screen shot as a new texture (the caller owns it); null when r is empty
// or there is no shot.
HGTEXTURE CopyOfShot(HGCANVAS hShot, const RECT& r) {
    if (hShot == nullptr || IsEmpty(r)) return nullptr;
    // Gives the canvas's texture back on each return below; the copy in hPart is independent of
    // it.
    ScopedTexture shot(hShot);
    if (shot.Get() == nullptr) return nullptr;
    HGTEXTURE hPart = Tessel::CreateTexture(Width(r), Height(r), 0);
    if (hPart != nullptr) Tessel::CopyTexture(hPart, 0, 0, shot.Get(), &r);
    return hPart;
}

// The rectangle in the shot's coordinates, one pixel wider and higher, cut to the shot.
RECT ShotPart(const RECT& rc, const RECT& area) {
    // {100, 100, 300, 200} in an area at (0, 0) becomes {100, 100, 301, 201}, so the pixels under
    // the right and bottom outline belong to the picture. An empty rectangle would grow to one
    // pixel, hence the callers' IsEmpty tests beforehand.
    RECT r = Offset(rc, -area.left, -area.top);
    ++r.right;
    ++r.bottom;
    return Intersect(r, RECT{0, 0, Width(area), Height(area)});
}

LPCWSTR SystemCursorOf(int nHitCode) {
    switch (nHitCode) {
        case Hit_Left:
        case Hit_Right: return IDC_SIZEWE;
        case Hit_Top:
        case Hit_Bottom: return IDC_SIZENS;
        case Hit_TopLeft:
        case Hit_BottomRight: return IDC_SIZENWSE;
        case Hit_TopRight:
        case Hit_BottomLeft: return IDC_SIZENESW;
        case Hit_Inside: return IDC_SIZEALL;
        // Hit_None ends here; OnSetCursor takes the null as the sign to show the selection cursor.
        default: return nullptr;
    }
}

}  // namespace

HCURSOR SelectionCursor() {
    const HMODULE hModule = GetModuleHandleW(kSelectionCursorModule);
    return hModule != nullptr ? LoadCursorW(hModule, MakeIntResourceW(kSelectionCursorId)) : nullptr;
}

HGTEXTURE CaptureState::GetSelectedTexture() {
    if (IsEmpty(m_rect) || m_pOwner == nullptr) return nullptr;
    return CopyOfShot(m_pOwner->GetScreenShotCanvas(), ShotPart(m_rect, m_pOwner->GetCaptureArea()));
}

void CaptureState::DrawRegion(HGCANVAS hCanvas, const RECT& rc) const {
    if (IsEmpty(rc) || m_pOwner == nullptr) return;
    const RECT area = m_pOwner->GetCaptureArea();
    const RECT rcArea{0, 0, Width(area), Height(area)};
    const RECT r2 = ShotPart(rc, area);
    if (HGTEXTURE hPart = CopyOfShot(m_pOwner->GetScreenShotCanvas(), r2)) {
        // Drawn before the outline, which would otherwise be covered by the picture. The texture
        // is a fresh copy for each drawing and is deleted right after use.
        Tessel::DrawTexture(hCanvas, hPart, &r2, nullptr, Tessel::kDrawBlend);
        Tessel::DeleteTexture(hPart);
    }
    // The outline uses the rectangle without the extra pixel that ShotPart adds.
    const RECT r = Intersect(Offset(rc, -area.left, -area.top), rcArea);
    if (IsEmpty(r)) return;
    CtrlPointRectangle outline(r.left, r.top, r.right, r.bottom);
    outline.m_dwColor = kSelectionColor;
    outline.m_nLineWidth = kSelectionOutlineWidth;
    outline.m_nPointSize = kControlPointSize;
    outline.m_dwPointColor = kSelectionColor;
    outline.Draw(hCanvas);
}

void CaptureState::InvalidateInflated(const RECT& rc) const {
    if (m_pOwner == nullptr) return;
    const RECT area = m_pOwner->GetCaptureArea();
    // The margin takes in the line and the control points, which reach beyond the rectangle;
    // without it, traces of them would stay behind when the rectangle changes.
    m_pOwner->Invalidate(Offset(Inflate(rc, kInvalidateMargin), -area.left, -area.top));
}

// --- SelectState ---

void SelectState::OnDrag(POINT ptDown, POINT pt, int nPhase) {
    m_ptDown = ptDown;
    m_dragRect = RectFromTwoPoints(ptDown, pt);
    // m_rect changes only on release; until then Draw shows m_dragRect. A click at (200, 150)
    // leaves an empty rectangle, which becomes {200, 150, 300, 250}.
    if (nPhase == Drag_Up) {
        m_rect = m_dragRect;
        if (IsEmpty(m_rect)) {
            m_rect.right += kClickRegionSize;
            m_rect.bottom += kClickRegionSize;
        }
    }
    // The previous rectangle is repainted too, or a shrinking drag would leave its old outline. It
    // is empty before the first drag.
    if (!IsEmpty(m_lastRect)) InvalidateInflated(m_lastRect);
    InvalidateInflated(m_dragRect);
    m_lastRect = m_dragRect;
}

void SelectState::OnLButtonUp(POINT) {
    // The owner deletes this state in the switch: nothing of it is touched after.
    if (!IsEmpty(m_rect) && m_pOwner != nullptr) m_pOwner->SwitchState(State_Adjust, m_rect);
}

// --- AdjustState ---

void AdjustState::OnSetCursor(POINT pt) {
    // The same hit test as at the start of a drag, so the cursor announces what a press there
    // would do.
    const int nHit = CtrlPointRectangle(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom).HitTest(pt);
    const LPCWSTR pszSystem = SystemCursorOf(nHit);
    SetCursor(pszSystem != nullptr ? LoadCursorW(nullptr, pszSystem) : SelectionCursor());
}

AdjustState::AdjustState(const RECT& rc, ICaptureStateOwner* pOwner) : CaptureState(rc, pOwner) {
    // InvalidateInflated tests only the owner, so the test for the frame has to stand here.
    if (m_pOwner != nullptr && m_pOwner->HasFrame()) InvalidateInflated(m_rect);
}

void AdjustState::OnDrag(POINT ptDown, POINT pt, int nPhase) {
    if (nPhase == Drag_Up) return;
    // The press fixes the start rectangle and the handle for the whole drag. It then runs on into
    // the switch, so a handle grabbed slightly off its centre jumps to the mouse at once.
    if (nPhase == Drag_Down) {
        m_startRect = m_rect;
        m_lastRect = m_rect;
        m_nHitCode = CtrlPointRectangle(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom).HitTest(ptDown);
        m_ptDown = ptDown;
    }
    // Each step is computed from the start rectangle, not from the last one, so cuts by KeepInside
    // do not add up. Dragging past the opposite side turns the rectangle over: {100, 100, 300,
    // 200} with Hit_Left and pt.x = 350 gives {300, 100, 350, 200}.
    const RECT& s = m_startRect;
    RECT rc{};
    switch (m_nHitCode) {
        case Hit_Left: rc = RectFromTwoPoints({pt.x, s.top}, {s.right, s.bottom}); break;
        case Hit_Right: rc = RectFromTwoPoints({s.left, s.top}, {pt.x, s.bottom}); break;
        case Hit_Top: rc = RectFromTwoPoints({s.left, pt.y}, {s.right, s.bottom}); break;
        case Hit_Bottom: rc = RectFromTwoPoints({s.left, s.top}, {s.right, pt.y}); break;
        case Hit_TopLeft: rc = RectFromTwoPoints({pt.x, pt.y}, {s.right, s.bottom}); break;
        case Hit_TopRight: rc = RectFromTwoPoints({s.left, s.bottom}, {pt.x, pt.y}); break;
        case Hit_BottomLeft: rc = RectFromTwoPoints({pt.x, pt.y}, {s.right, s.top}); break;
        case Hit_BottomRight: rc = RectFromTwoPoints({pt.x, pt.y}, {s.left, s.top}); break;
        case Hit_Inside: rc = Offset(s, pt.x - m_ptDown.x, pt.y - m_ptDown.y); break;
        // A press outside the rectangle leaves it unchanged for the whole drag.
        default: return;
    }
    if (m_pOwner != nullptr) rc = KeepInside(rc, m_pOwner->GetCaptureArea());
    m_rect = rc;
    InvalidateInflated(m_lastRect);
    InvalidateInflated(m_rect);
    m_lastRect = m_rect;
    if (m_pOwner != nullptr) m_pOwner->PlaceToolbar(m_rect);
}

void AdjustState::OnEnter(int, int, const RECT&) {
    if (m_pOwner == nullptr) return;
    // Placed before it is shown, so that the toolbar does not appear at an old position first.
    m_pOwner->PlaceToolbar(m_rect);
    m_pOwner->ShowToolbar(true);
}

void AdjustState::OnLeave(int) { InvalidateInflated(m_rect); }

// Needs the full type from DrawElement.h, as the state's header only declares it; the virtual
// destructor then destroys the derived element.
void AdjustState::DeleteElement(DrawElement* pElement) { delete pElement; }
void AdjustState::DeleteSelection(DrawElement* pElement) { delete pElement; }
void AdjustState::CopyRect(RECT* pRect) const { GetRect(pRect); }
void AdjustState::CopyRectOut(RECT* pRect) const { GetRect(pRect); }
void AdjustState::EndCapture() {
    if (m_pOwner != nullptr) m_pOwner->End();
}

// --- the factory ---

std::unique_ptr<CaptureState> CreateCaptureState(int nKind, const RECT& rc, ICaptureStateOwner* pOwner) {
    // With the nothrow form a failed allocation skips the constructor and gives an empty pointer,
    // which the caller has to test.
    switch (nKind) {
        case State_Select: return std::unique_ptr<CaptureState>(new (std::nothrow) SelectState(rc, pOwner));
        case State_Adjust: return std::unique_ptr<CaptureState>(new (std::nothrow) AdjustState(rc, pOwner));
        default: return std::unique_ptr<CaptureState>(new (std::nothrow) NullState(rc, pOwner));
    }
}

}  // namespace Capture
