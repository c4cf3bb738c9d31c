// The host's check of its outer plug-ins (the browser plug-ins its web views use; 2 is the PDF
// viewer): whether one is present and current, updating it when it is not.
#pragma once

#include "calyx/CallbackKey.h"
#include "com/Export.h"

namespace Util::OuterPluginUpdate {

// The answer reaches pCallback->OnCallback(nResult, dwPluginId, null) later on the UI loop:
// -2 the plug-in is ready to use; 0 an update was started and the plug-in is not ready yet;
// any other value a failure. bForce also updates a plug-in that is current. E_POINTER without
// a callback, E_FAIL without a UI loop (no answer comes then), else S_OK.
FOLIO_EXPORT HRESULT CheckAndUpdatePlugin(DWORD dwPluginId, BOOL bForce, IJMCallbackKey* pCallback);

}  // namespace Util::OuterPluginUpdate
