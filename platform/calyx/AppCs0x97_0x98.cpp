/*
 * Turns accepting, refusing and cancelling an invitation into requests that differ in operation
 * name and sub-type. The public methods all go through Send, which fills the request and hands it
 * to SendJobRequest with m_keys; the destructor gives that list to DropJobRequests.
 */
#include "calyx/AppCs0x97_0x98.h"

#include "calyx/CsChannel.h"

namespace AppCs0x97_0x98 {

CCsJob::~CCsJob() { calyx::detail::DropJobRequests(m_keys); }

HRESULT CCsJob::AcceptInviteC2C(DWORD dwUin, DWORD dwRoomID, IJMBuffer* pKey, IJMCallbackKey* pCallback,
                                DWORD* pdwCookie) {
    return Send("AcceptInviteC2C", dwUin, 0, dwRoomID, pKey, pCallback, pdwCookie);
}

HRESULT CCsJob::RefuseInviteC2C(DWORD dwUin, DWORD dwRoomID, IJMBuffer* pKey, IJMCallbackKey* pCallback,
                                DWORD* pdwCookie) {
    return Send("RefuseInviteC2C", dwUin, 0, dwRoomID, pKey, pCallback, pdwCookie);
}

HRESULT CCsJob::CancelInviteC2C(DWORD dwUin, WORD wCancelType, DWORD dwRoomID, IJMBuffer* pKey,
                                IJMCallbackKey* pCallback, DWORD* pdwCookie) {
    return Send("CancelInviteC2C", dwUin, wCancelType, dwRoomID, pKey, pCallback, pdwCookie);
}

// Accept and refuse both pass dwSubType 0, and a cancel with wCancelType 0 does too, so only pszOp
// reliably tells the three apart.
HRESULT CCsJob::Send(const char* pszOp, DWORD dwUin, DWORD dwSubType, DWORD dwRoomID, IJMBuffer* pKey,
                     IJMCallbackKey* pCallback, DWORD* pdwCookie) {
    calyx::sim::CsRequest request;
    request.job = "AppCs0x97_0x98";
    request.op = pszOp;
    request.dwUin = dwUin;
    request.dwSubType = dwSubType;
    request.dwRoomID = dwRoomID;
    request.key = calyx::detail::BytesOfBuffer(pKey);
    return calyx::detail::SendJobRequest(std::move(request), pCallback, pdwCookie, m_keys);
}

}  // namespace AppCs0x97_0x98
