// The tab button objects the host hands out.
#pragma once

#include "com/ComPtr.h"
#include "com/Export.h"

namespace zk::sim {

// A new tab button object (what the host creates for IZKTabButtonObject's id).
FOLIO_EXPORT CJMComPtr<IUnknown> NewTabButtonObject();

}  // namespace zk::sim
