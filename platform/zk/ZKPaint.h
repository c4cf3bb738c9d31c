// Repainting of elements: a part of an element asked to be painted again. An element is
// painted by its paint message (kMsgPaint), whose tagZKMessage carries the canvas it is drawn
// on, in the coordinates of the element's window.
#pragma once

#include "com/Export.h"
#include "zk/ZKElement.h"

namespace zk {

constexpr DWORD kMsgPaint = 901;

}  // namespace zk

namespace Util::ZK {

// Asks for the rectangle (in the coordinates of the element's window; null: all of it) to be
// painted again. E_INVALIDARG for a null element.
FOLIO_EXPORT HRESULT InvalidateElement(IZKElement* pElement, const RECT* pRect);

}  // namespace Util::ZK
