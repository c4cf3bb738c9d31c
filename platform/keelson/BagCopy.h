// A copy of a property bag's fields, in their order, for the stores that keep what they are given.
#pragma once

#include "com/ComPtr.h"
#include "hearth/JMData.h"

namespace keelson {

// A new bag with every field of `from` (children shared); null when `from` is null or memory ran out.
CJMComPtr<IJMData> CopyBag(IJMData* from);

}  // namespace keelson
