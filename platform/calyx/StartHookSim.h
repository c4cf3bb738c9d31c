// Control surface of the start hook: the host registers one, tests see how often the
// plug-in called it.
#pragma once

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/Unknown.h"

namespace calyx::sim {

// A new start hook service for the host core (register it under IStartSessionHookService's id).
FOLIO_EXPORT CJMComPtr<IUnknown> NewStartSessionHookService();
// How often OnStartSession of `service` (one made above) was called; -1 for any other object.
FOLIO_EXPORT int StartSessionHookCalls(IUnknown* service);

}  // namespace calyx::sim
