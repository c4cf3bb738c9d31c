// The audio/video library's own account number; the common-server-configuration manager.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "keelson/CSCMgr.h"

// The manager itself is CSCMgr (keelson/CSCMgr.h): one interface for its configuration data
// and its downloads.

namespace Util::Calyx {

// The own account number, as the audio/video library knows it.
FOLIO_EXPORT DWORD GetSelfUin();

}  // namespace Util::Calyx
