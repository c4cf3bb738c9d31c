// The command channel of the audio/video library's jobs (inside the library): it keeps every
// request, asks the control surface's server what to do with it and delivers the replies on
// the UI loop through the job's reply listener.
#pragma once

#include <vector>

#include "calyx/CsJobSim.h"

namespace calyx::detail {

// Sends `request` (its key and state are set here); the key, or 0 when it was not sent (a
// null listener is never sent).
DWORD SendCsRequest(calyx::sim::CsRequest request, IJMCallbackKey* pCallback);
// The reply of `dwKey` never comes (its job is gone); nothing for a request not pending.
void DropCsRequest(DWORD dwKey);

// The jobs' side: sends `request` for a job that keeps the keys of its requests in `keys`;
// S_OK sent (the key in *pdwCookie when given), E_FAIL not sent.
HRESULT SendJobRequest(calyx::sim::CsRequest request, IJMCallbackKey* pCallback, DWORD* pdwCookie,
                       std::vector<DWORD>& keys);
// A job goes: the replies of its requests never come.
void DropJobRequests(std::vector<DWORD>& keys);
// The bytes of a room key (none for a null buffer).
std::vector<BYTE> BytesOfBuffer(IJMBuffer* pBuffer);

}  // namespace calyx::detail
