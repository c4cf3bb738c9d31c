// Control surface of the host's application lock.
#pragma once

#include "com/Export.h"

namespace hearth::sim {

// What Util::Misc::IsAppLocked answers from now on (unlocked until set).
FOLIO_EXPORT void SetAppLocked(bool bLocked);

}  // namespace hearth::sim
