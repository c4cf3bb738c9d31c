// The arithmetic of the area chooser: where its mask pieces, tips and toolbar go, which edge
// of the drawn rectangle a point grabs and how a drag changes the rectangle. All rectangles
// and points are screen coordinates; `vs` is the virtual screen.
#pragma once

#include <array>

#include "win/WinTypes.h"

namespace ChooseArea {

// Hit codes of the drawn rectangle: an edge (left or right, plus top or bottom) or inside.
enum : DWORD {
    Hit_None = 0,
    Hit_Left = 1,
    Hit_Top = 2,
    Hit_Right = 4,
    Hit_Bottom = 8,
    Hit_Inside = 16,
};

// Half the width of an edge band.
constexpr LONG kBand = 3;
// Smallest finished rectangle, and how far it stays from the virtual screen's edges.
constexpr LONG kMinSide = 10;
constexpr LONG kFinishInset = 3;
constexpr LONG kFinishInsetTop = 7;

// The rectangle normalised and each side held inside the virtual screen.
RECT ClampInto(const RECT& rc, const RECT& vs);

// The sizes of the four mask pieces around the shown rectangle (normalised and clamped): above
// it from the left edge, right of it from the top, below it to the right edge, left of it to
// the bottom. Each piece overlaps the rectangle by 2 pixels, none when the rectangle sits at
// the virtual screen's left or top edge; no size is below 0.
std::array<SIZE, 4> MaskPieceSizes(const RECT& vs, const RECT& rc);

// The mouse tip's corner for the cursor: right of and below it, or left of (above) it where it
// would pass the virtual screen's right (bottom) edge.
POINT MouseTipPos(const RECT& vs, POINT ptCursor, SIZE tip);
// The toolbar's corner for the rectangle (normalised) on the monitor at its centre (full
// rectangle): under the lower right corner, else inside it by the margin, beside a narrow
// rectangle and above or below a low one.
POINT ToolbarPos(const RECT& rc, SIZE bar, LONG nMargin, const RECT& rcMonitor);
// The info tip's corner: over the rectangle's top left corner, inside it at the top edge.
POINT InfoTipPos(const RECT& vs, const RECT& rc, SIZE tip);

// The bands of the selection: left, top, right, bottom and the inside.
std::array<RECT, 5> EdgeBands(const RECT& rcSelection);
// The hit code of the point against the bands.
DWORD HitCode(const std::array<RECT, 5>& bands, POINT pt);
// The selection frame's cursor name for a hit code; null for 0 (the default cursor) and for
// codes that leave the cursor as it is (see CursorChanges).
LPCWSTR CursorOfHit(DWORD dwHit);
bool CursorChanges(DWORD dwHit);

// The selection dragged to pt by the grabbed part: an edge follows the point; inside moves the
// whole selection by the distance from *pptLast, kept inside the virtual screen, and then the
// last point becomes pt.
void DragTo(RECT& rcSelection, DWORD dwHit, POINT pt, POINT* pptLast, const RECT& vs);

// The finished rectangle: normalised, kept off the virtual screen's edges and at least
// kMinSide on each side.
RECT FinishRect(const RECT& rcSelection, const RECT& vs);

}  // namespace ChooseArea
