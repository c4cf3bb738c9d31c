// Access to the host's plug-in core from the audio/video library.
#pragma once

#include "com/Export.h"
#include "hearth/JMCore.h"

namespace AVCommon::API {

// The core the host installed, with a reference the caller releases: S_OK, or E_FAIL and
// null when no core is installed; E_POINTER for a null out pointer.
FOLIO_EXPORT HRESULT GetPluginCore(IJMCore** out);

}  // namespace AVCommon::API
