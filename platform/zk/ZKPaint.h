// Repainting of elements: a part of an element asked to be painted again (the paint message
// itself is zk/ZKTexture.h's).
#pragma once

#include "com/Export.h"
#include "zk/ZKElement.h"

namespace Util::ZK {

// Asks for the rectangle (in the coordinates of the element's window; null: all of it) to be
// painted again. E_INVALIDARG for a null element.
FOLIO_EXPORT HRESULT InvalidateElement(IZKElement* pElement, const RECT* pRect);

}  // namespace Util::ZK
