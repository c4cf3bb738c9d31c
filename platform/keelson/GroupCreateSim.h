// Control surface of group and discussion creation: how the servers answer the next requests,
// and the requests made.
#pragma once

#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMData.h"

namespace keelson::sim {

// How one creation goes: the request's own result (negative: it does not go out), then after
// the delay on the UI loop the callback's result with the new number (-2: made, and the group
// or discussion exists from then on) or the failure's fields copied from spReplyFields.
struct CreateOutcome {
    HRESULT hrRequest = S_OK;
    LONG nResult = -2;
    DWORD dwNewUin = 0;
    DWORD dwDelayMs = 0;
    CJMComPtr<IJMData> spReplyFields;
};
// Queues the outcome of the next group / discussion creation; without one queued a creation is
// made after 100 ms with the next free number from 39001 (groups) or 49001 (discussions).
FOLIO_EXPORT void QueueGroupCreate(const CreateOutcome& outcome);
FOLIO_EXPORT void QueueDiscussCreate(const CreateOutcome& outcome);
// The bags the creations were asked with, in order, without their object fields.
FOLIO_EXPORT std::vector<CJMComPtr<IJMData>> GroupCreates();
FOLIO_EXPORT std::vector<CJMComPtr<IJMData>> DiscussCreates();
FOLIO_EXPORT void ResetCreates();

}  // namespace keelson::sim
