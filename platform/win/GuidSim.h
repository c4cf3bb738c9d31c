// Control surface of the GUID source.
#pragma once

#include <functional>

#include "com/ComTypes.h"
#include "com/Export.h"

namespace win::sim {

// Every CoCreateGuid answers what `source` gives; an empty function goes back to random ones.
FOLIO_EXPORT void SetGuidSource(std::function<GUID()> source);
// A source of {n-0-0-0-0} for n = 1, 2, 3 ...: readable identifiers in tests.
FOLIO_EXPORT void UseCountingGuids();

}  // namespace win::sim
