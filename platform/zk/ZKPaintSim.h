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

}  // namespace zk::sim
