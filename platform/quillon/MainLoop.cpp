#include "quillon/MainLoop.h"

namespace Util::Misc {

BOOL IsInitAsyncMsgLoop() { return Quillon::MessageLoop::Current() != nullptr ? TRUE : FALSE; }

Quillon::MessageLoop* GetMainThreadLoop() { return Quillon::MessageLoop::Current(); }

}  // namespace Util::Misc
