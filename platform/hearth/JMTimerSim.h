// Test and host control surface of the host timer.
#pragma once

#include <cstddef>

#include "com/Export.h"
#include "hearth/JMTimer.h"

namespace hearth::sim {

// Timers that are set and have not yet ended.
FOLIO_EXPORT std::size_t ActiveTimerCount();
FOLIO_EXPORT bool IsTimerActive(IJMTimerCallback* cb, DWORD id);

}  // namespace hearth::sim
