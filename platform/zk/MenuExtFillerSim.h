// The host's and the tests' side of the menu extension filler (zk/MenuExtFiller.h).
#pragma once

#include <string>
#include <vector>

#include "com/Export.h"
#include "com/Unknown.h"

namespace zk::sim {

// The host's class of the filler (register it as the object factory of its id).
FOLIO_EXPORT HRESULT CreateMenuExtFiller(REFIID riid, void** ppv);
// The items the listeners of a point offer (their names, which are also their texts).
FOLIO_EXPORT void SetMenuExtItems(REFGUID guidPoint, const std::vector<std::wstring>& names);
// What the fillers were told, in order: "point {GUID}", "data dwGroupUin=30001 frame=1",
// "fill 0 -> 2 items".
FOLIO_EXPORT std::vector<std::string> MenuExtFillerCalls();
FOLIO_EXPORT void ResetMenuExtFillers();

}  // namespace zk::sim
