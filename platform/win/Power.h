// The thread's execution state: asks the system to stay awake (and the display on) while set.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

constexpr DWORD ES_SYSTEM_REQUIRED = 0x00000001;
constexpr DWORD ES_DISPLAY_REQUIRED = 0x00000002;
constexpr DWORD ES_CONTINUOUS = 0x80000000;

// Sets the thread's execution state; answers the previous state.
FOLIO_EXPORT DWORD SetThreadExecutionState(DWORD esFlags);
