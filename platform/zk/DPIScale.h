// The framework's DPI scaling of window positions, and the scope that suspends it.
#pragma once

#include "com/Export.h"

namespace Util::ZK {

// Suspends the scaling until the matching resume; the calls nest.
FOLIO_EXPORT void SuspendDPIScale();
FOLIO_EXPORT void ResumeDPIScale();

}  // namespace Util::ZK

// While it lives, positions given to the framework's windows are taken as physical pixels.
class CDPIScaleIgnoreHelper {
public:
    CDPIScaleIgnoreHelper() { Util::ZK::SuspendDPIScale(); }
    ~CDPIScaleIgnoreHelper() { Util::ZK::ResumeDPIScale(); }
    CDPIScaleIgnoreHelper(const CDPIScaleIgnoreHelper&) = delete;
    CDPIScaleIgnoreHelper& operator=(const CDPIScaleIgnoreHelper&) = delete;
};
