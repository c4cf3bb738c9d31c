/*
 * Reports one room operation per call through SendJobRequest, which is given m_keys; the
 * destructor passes that list to DropJobRequests, so waiting requests do not outlive the object.
 */
#include "calyx/AppCs0xC1_0xC2.h"

#include "calyx/CsChannel.h"

namespace AppCs0xC1_0xC2 {

CCsJob::~CCsJob() { calyx::detail::DropJobRequests(m_keys); }

HRESULT CCsJob::SyncOperation(DWORD dwOperation, DWORD dwRoomID, IJMBuffer* pKey, IJMCallbackKey* pCallback,
                              DWORD* pdwCookie) {
    calyx::sim::CsRequest request;
    request.job = "AppCs0xC1_0xC2";
    request.op = "SyncOperation";
    request.dwOperation = dwOperation;
    request.dwRoomID = dwRoomID;
    request.key = calyx::detail::BytesOfBuffer(pKey);
    return calyx::detail::SendJobRequest(std::move(request), pCallback, pdwCookie, m_keys);
}

}  // namespace AppCs0xC1_0xC2
