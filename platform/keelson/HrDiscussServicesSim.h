// Control surface of the interview discussions' frame services: ready service objects that
// record every call.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"

namespace keelson::sim {

FOLIO_EXPORT CJMComPtr<IUnknown> NewHrDiscussFrameService();
FOLIO_EXPORT CJMComPtr<IUnknown> NewHrDiscussStateService();

// One call: the operation ("frameReady", "frameState") and its values in order.
struct HrServiceCall {
    std::wstring operation;
    std::vector<DWORD> values;
    friend bool operator==(const HrServiceCall&, const HrServiceCall&) = default;
};
FOLIO_EXPORT std::vector<HrServiceCall> HrServiceCalls();
// Forgets the calls.
FOLIO_EXPORT void ClearHrServiceCalls();

}  // namespace keelson::sim
