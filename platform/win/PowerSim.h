// Control surface of the thread execution state: the calls made, each with its tick.
#pragma once

#include <vector>

#include "com/Export.h"
#include "win/WinTypes.h"

namespace win::sim {

struct ExecutionStateCall {
    DWORD esFlags;
    DWORD dwTick;  // GetTickCount when called
    friend bool operator==(const ExecutionStateCall&, const ExecutionStateCall&) = default;
};
FOLIO_EXPORT std::vector<ExecutionStateCall> ExecutionStateCalls();
FOLIO_EXPORT void ResetExecutionState();

}  // namespace win::sim
