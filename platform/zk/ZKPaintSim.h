// Control surface of the repaints: what each element asked to have painted again.
#pragma once

#include <vector>

#include "com/Export.h"
#include "zk/ZKElement.h"

namespace zk::sim {

// The rectangles the element asked for since the last clear, in order (a whole-element ask
// is its own rectangle).
FOLIO_EXPORT std::vector<RECT> InvalidatedRects(IZKElement* pElement);
FOLIO_EXPORT void ClearInvalidated();

// Sends the element its paint message over the canvas; whether a listener handled it (false
// for an element of another framework).
FOLIO_EXPORT bool PaintElement(IZKElement* pElement, HGCANVAS hCanvas);
// A new canvas of the window's size (transparent black) with the window painted on it; the
// caller deletes it (Tessel::DeleteCanvas). Null for a window without a size.
FOLIO_EXPORT HGCANVAS PaintWindow(IZKElement* pWin);

}  // namespace zk::sim
