// Control surface of the window slides: the slides that run, and their end.
#pragma once

#include <vector>

#include "com/Export.h"
#include "win/WinTypes.h"

namespace zk::sim {

struct SlideCall {
    RECT rcFrom;
    RECT rcTo;
    INT nSteps;
};
// The slides started and not finished yet, oldest first.
FOLIO_EXPORT std::vector<SlideCall> RunningSlides();
// Ends every running slide: the window takes the target rectangle, the listener hears code 2.
FOLIO_EXPORT void FinishSlides();
// From now on each slide also ends by itself on the UI loop, dwStepMs per step after it
// started (0, the default: only FinishSlides ends it).
FOLIO_EXPORT void EndSlidesOnTheClock(DWORD dwStepMs);
FOLIO_EXPORT void ResetSlides();

}  // namespace zk::sim
