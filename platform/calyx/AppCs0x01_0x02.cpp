/*
 * Builds the room requests for conferences and one-to-one calls and sends them over the shared
 * command channel. Each request method fills a CsRequest, adds the ids stored by SetConfId and
 * passes it to SendJobRequest together with m_keys. The destructor gives the same m_keys to
 * DropJobRequests, so the job must live as long as its replies are wanted.
 */
#include "calyx/AppCs0x01_0x02.h"

#include "calyx/CsChannel.h"

namespace AppCs0x01_0x02 {

namespace {

constexpr char kJob[] = "AppCs0x01_0x02";

}  // namespace

CCsJob::~CCsJob() { calyx::detail::DropJobRequests(m_keys); }

// The ids stay in force for all later requests, not just one; call again with 0, 0 to clear them.
void CCsJob::SetConfId(ULONGLONG uConfId, ULONGLONG uPstnAppId) {
    m_uConfId = uConfId;
    m_uPstnAppId = uPstnAppId;
}

HRESULT CCsJob::RequestConfRoom(DWORD dwUin, DWORD dwRelationType, DWORD dwSubType, IJMCallbackKey* pCallback,
                                DWORD* pdwCookie) {
    calyx::sim::CsRequest request;
    request.job = kJob;
    request.op = "RequestConfRoom";
    request.dwUin = dwUin;
    request.dwRelationType = dwRelationType;
    request.dwSubType = dwSubType;
    request.uConfId = m_uConfId;
    request.uPstnAppId = m_uPstnAppId;
    return calyx::detail::SendJobRequest(std::move(request), pCallback, pdwCookie, m_keys);
}

HRESULT CCsJob::RequestBuddyRoom(DWORD dwUin, DWORD dwRelationType, IJMCallbackKey* pCallback, DWORD* pdwCookie) {
    calyx::sim::CsRequest request;
    request.job = kJob;
    request.op = "RequestBuddyRoom";
    request.dwUin = dwUin;
    request.dwRelationType = dwRelationType;
    request.uConfId = m_uConfId;
    request.uPstnAppId = m_uPstnAppId;
    return calyx::detail::SendJobRequest(std::move(request), pCallback, pdwCookie, m_keys);
}

// Uses the same op as RequestConfRoom, so both give one kind of record. For a group, wValue 1 and
// dwVideoMode 10 become relation type 1 and sub type 10.
HRESULT CCsJob::RequestRoomSvrPC_Conference(DWORD dwUin, WORD wValue, DWORD dwVideoMode, DWORD dwAudioMode,
                                            IJMCallbackKey* pCallback, DWORD* pdwCookie, const TLVRecord* pTlv) {
    calyx::sim::CsRequest request;
    request.job = kJob;
    request.op = "RequestConfRoom";
    request.dwUin = dwUin;
    request.dwRelationType = wValue;
    request.dwSubType = dwVideoMode;
    request.dwAudioMode = dwAudioMode;
    // Only the record's value is copied into the request; wTag is not passed on.
    if (pTlv != nullptr) request.tlv = calyx::detail::BytesOfBuffer(pTlv->spValue);
    request.uConfId = m_uConfId;
    request.uPstnAppId = m_uPstnAppId;
    return calyx::detail::SendJobRequest(std::move(request), pCallback, pdwCookie, m_keys);
}

HRESULT CCsJob::RequestRoomSvrPC_Buddy(DWORD dwUin, DWORD dwVideoMode, DWORD dwAudioMode, IJMCallbackKey* pCallback,
                                       DWORD* pdwCookie, const TLVRecord* pTlv) {
    calyx::sim::CsRequest request;
    request.job = kJob;
    request.op = "RequestBuddyRoom";
    request.dwUin = dwUin;
    // The video mode travels as the relation type, so 8 here matches RequestBuddyRoom called with
    // relation 8.
    request.dwRelationType = dwVideoMode;
    request.dwAudioMode = dwAudioMode;
    if (pTlv != nullptr) request.tlv = calyx::detail::BytesOfBuffer(pTlv->spValue);
    request.uConfId = m_uConfId;
    request.uPstnAppId = m_uPstnAppId;
    return calyx::detail::SendJobRequest(std::move(request), pCallback, pdwCookie, m_keys);
}

}  // namespace AppCs0x01_0x02
