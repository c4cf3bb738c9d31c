/*
 * Sends the request to join a running room, identified by its id and key bytes; m_keys ties
 * pending requests to the job's lifetime, as destruction drops them.
 */
#include "calyx/AppCs0x05_0x06.h"

#include "calyx/CsChannel.h"

namespace AppCs0x05_0x06 {

CCsJob::~CCsJob() { calyx::detail::DropJobRequests(m_keys); }

HRESULT CCsJob::RequestRoomSvrPC(DWORD dwRoomID, IJMBuffer* pKey, IJMCallbackKey* pCallback, DWORD* pdwCookie) {
    calyx::sim::CsRequest request;
    request.job = "AppCs0x05_0x06";
    request.op = "RequestRoomSvrPC";
    request.dwRoomID = dwRoomID;
    request.key = calyx::detail::BytesOfBuffer(pKey);
    return calyx::detail::SendJobRequest(std::move(request), pCallback, pdwCookie, m_keys);
}

}  // namespace AppCs0x05_0x06
