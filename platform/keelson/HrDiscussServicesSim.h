// Control surface of the interview discussions' host services: ready service objects that
// record every call; the member names they give.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"

namespace keelson::sim {

FOLIO_EXPORT CJMComPtr<IUnknown> NewDiscussMemberNameService();
FOLIO_EXPORT CJMComPtr<IUnknown> NewHrDiscussFrameService();
FOLIO_EXPORT CJMComPtr<IUnknown> NewHrDiscussStateService();

// The name the member-name service gives the member in that discussion.
FOLIO_EXPORT void SetDiscussMemberName(DWORD dwDiscussUin, DWORD dwMemberUin, const std::wstring& name);

// One call: the operation ("getName", "prepare", "query", "frameReady", "frameState") and its
// values in order; `text` the source text of "prepare".
struct HrServiceCall {
    std::wstring operation;
    std::vector<DWORD> values;
    std::wstring text;
    friend bool operator==(const HrServiceCall&, const HrServiceCall&) = default;
};
FOLIO_EXPORT std::vector<HrServiceCall> HrServiceCalls();
// Forgets the calls and the names.
FOLIO_EXPORT void ClearHrServiceCalls();

}  // namespace keelson::sim
