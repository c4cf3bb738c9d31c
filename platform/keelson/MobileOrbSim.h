// Control surface of the mobile-client information service.
#pragma once

#include <optional>

#include "com/ComPtr.h"
#include "com/ComTypes.h"
#include "com/Export.h"
#include "com/Unknown.h"

namespace keelson::sim {

// A new service (register it under IMobileOrbInfoService's id).
FOLIO_EXPORT CJMComPtr<IUnknown> NewMobileOrbInfoService();
// What the next questions are answered: the result, "dwOrbVerStat" (none: a bag without it),
// after `dwDelayMs` on the UI loop (at once without a loop). By default -2 with 0.
struct MobileOrbAnswer {
    LONG nResult = -2;
    std::optional<DWORD> dwOrbVerStat = 0;
    DWORD dwDelayMs = 0;
};
FOLIO_EXPORT void SetMobileOrbAnswer(const MobileOrbAnswer& answer);
// How many questions were asked since the last reset.
FOLIO_EXPORT int MobileOrbQueryCount();
FOLIO_EXPORT void ResetMobileOrbInfo();

}  // namespace keelson::sim
