/*
 * Turns three kinds of room query into one request that differs only in its operation name, and
 * sends it through the command channel. The key of each sent request goes into the base class's
 * list, so deleting the job drops the queries still waiting.
 */
#include "calyx/InfoCs0x30_0x31.h"

#include <utility>

#include "calyx/CsChannel.h"

namespace InfoCs0x30_0x31 {

HRESULT CCsJob::QueryRoomID_Discuss(DWORD dwUin, DWORD dwVideoMode, IJMCallbackKey* pCallback, DWORD* pdwCookie) {
    return Query("QueryRoomID_Discuss", dwUin, dwVideoMode, pCallback, pdwCookie);
}

HRESULT CCsJob::QueryRoomID_Buddy(DWORD dwUin, DWORD dwVideoMode, IJMCallbackKey* pCallback, DWORD* pdwCookie) {
    return Query("QueryRoomID_Buddy", dwUin, dwVideoMode, pCallback, pdwCookie);
}

HRESULT CCsJob::QueryRoomID_Group(DWORD dwUin, DWORD dwVideoMode, IJMCallbackKey* pCallback, DWORD* pdwCookie) {
    return Query("QueryRoomID_Group", dwUin, dwVideoMode, pCallback, pdwCookie);
}

HRESULT CCsJob::Query(const char* pszOp, DWORD dwUin, DWORD dwVideoMode, IJMCallbackKey* pCallback,
                      DWORD* pdwCookie) {
    calyx::sim::CsRequest request;
    request.job = "InfoCs0x30_0x31";
    request.op = pszOp;
    request.dwUin = dwUin;
    // The video mode travels in the relation type field, so a server that answers these queries
    // has to read it there.
    request.dwRelationType = dwVideoMode;
    return calyx::detail::SendJobRequest(std::move(request), pCallback, pdwCookie, Keys());
}

}  // namespace InfoCs0x30_0x31
