// The host's view of its UI message loop.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"
#include "quillon/MessageLoop.h"

namespace Util::Misc {

// TRUE while the process has a UI message loop.
FOLIO_EXPORT BOOL IsInitAsyncMsgLoop();
// The UI message loop, or null when there is none.
FOLIO_EXPORT Quillon::MessageLoop* GetMainThreadLoop();

}  // namespace Util::Misc
