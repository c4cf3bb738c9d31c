// The host's command-bag class (Util::Core::CreateObject of {2C3F29CA-...}): an empty property
// bag, answered under the class id as its interface id, as the host's typed classes are.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"

namespace hearth::sim {

FOLIO_DEFINE_GUID(CLSID_HostCoreData, "{2C3F29CA-F983-4897-A545-2221773BC5A6}");
// The factory the host core offers for that class.
FOLIO_EXPORT HRESULT CreateCoreData(REFIID riid, void** ppv);

}  // namespace hearth::sim
