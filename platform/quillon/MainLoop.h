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
// The ids of the host's main thread (the UI loop's) and of its logic thread (the same one
// here); FALSE, both 0, without a UI loop. Either output may be null. Any thread.
FOLIO_EXPORT BOOL GetMainAndLogicThreadId(DWORD* pdwMainThreadId, DWORD* pdwLogicThreadId);

}  // namespace Util::Misc
