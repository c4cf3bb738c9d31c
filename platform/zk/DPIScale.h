// The framework's DPI scaling of window positions, and the scope that suspends it.
#pragma once

#include "com/Export.h"

namespace Util::ZK {

// Suspends the scaling until the matching resume; the calls nest.
FOLIO_EXPORT void SuspendDPIScale();
FOLIO_EXPORT void ResumeDPIScale();
// Ends every suspension and answers how deep it was; RestoreDPIScale puts that depth back.
FOLIO_EXPORT int ResetDPIScale();
FOLIO_EXPORT void RestoreDPIScale(int nDepth);

}  // namespace Util::ZK

// While it lives, positions given to the framework's windows are taken as physical pixels.
class CDPIScaleIgnoreHelper {
public:
    CDPIScaleIgnoreHelper() { Util::ZK::SuspendDPIScale(); }
    ~CDPIScaleIgnoreHelper() { Util::ZK::ResumeDPIScale(); }
    CDPIScaleIgnoreHelper(const CDPIScaleIgnoreHelper&) = delete;
    CDPIScaleIgnoreHelper& operator=(const CDPIScaleIgnoreHelper&) = delete;
};

// While it lives, the scaling runs even inside a CDPIScaleIgnoreHelper; the suspension is back
// when it ends.
class CDPIScaleIgnoreResetHelper {
public:
    CDPIScaleIgnoreResetHelper() : m_nDepth(Util::ZK::ResetDPIScale()) {}
    ~CDPIScaleIgnoreResetHelper() { Util::ZK::RestoreDPIScale(m_nDepth); }
    CDPIScaleIgnoreResetHelper(const CDPIScaleIgnoreResetHelper&) = delete;
    CDPIScaleIgnoreResetHelper& operator=(const CDPIScaleIgnoreResetHelper&) = delete;

private:
    int m_nDepth;
};
