// Handing a framework message that one element received on to another element (as a surface
// over an embedded control passes the pointer's messages through to it).
#pragma once

#include "com/Export.h"
#include "zk/ZKElement.h"

namespace Util::ZK {

// Sends the message to the target's listeners as if the target had received it; the flag is
// the framework's (the callers pass 1). The target's answer, S_FALSE when no listener handled
// it; E_INVALIDARG for a null target or message.
FOLIO_EXPORT HRESULT DispatchFrameMsg(IZKElement* pTarget, tagZKMessage* pMsg, INT nFlag);

}  // namespace Util::ZK
