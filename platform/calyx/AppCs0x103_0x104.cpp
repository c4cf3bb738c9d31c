/*
 * Packs an invitation into one CsRequest and hands it to the shared SendJobRequest together with
 * m_keys. The destructor passes the same m_keys to DropJobRequests, so the list ties the object's
 * lifetime to its outstanding requests. The unnamed ULONGLONG argument is not put into the
 * request.
 */
#include "calyx/AppCs0x103_0x104.h"

#include "calyx/CsChannel.h"

namespace AppCs0x103_0x104 {

CCsJob::~CCsJob() { calyx::detail::DropJobRequests(m_keys); }

HRESULT CCsJob::InviteUser_Conference(IJMArray* pAccounts, DWORD dwRoomID, ULONGLONG uConfId, DWORD dwRoomFlag,
                                      BOOL bRoomCreator, DWORD dwVideoMode, INT nAppType, INT nShareType,
                                      INT nStartReason, ULONGLONG, IJMBuffer* pKey, IJMCallbackKey* pCallback,
                                      DWORD* pdwCookie, DWORD dwCreateTime) {
    calyx::sim::CsRequest request;
    request.job = "AppCs0x103_0x104";
    request.op = "InviteUser_Conference";
    DWORD dwCount = 0;
    if (pAccounts != nullptr && FAILED(pAccounts->GetCount(&dwCount))) dwCount = 0;
    // An entry that cannot be read still adds account 0, so request.accounts keeps the length and
    // order of pAccounts; a null array or a failed count adds nothing.
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMData> spAccount;
        ULONGLONG u64Account = 0;
        if (SUCCEEDED(pAccounts->GetData(i, &spAccount)) && spAccount)
            spAccount->GetUInt64("uint64_account", &u64Account);
        request.accounts.push_back(u64Account);
    }
    request.dwRoomID = dwRoomID;
    request.uConfId = uConfId;
    request.dwRoomFlag = dwRoomFlag;
    request.bRoomCreator = bRoomCreator;
    request.dwVideoMode = dwVideoMode;
    request.nAppType = nAppType;
    request.nShareType = nShareType;
    request.nStartReason = nStartReason;
    request.key = calyx::detail::BytesOfBuffer(pKey);
    request.dwCreateTime = dwCreateTime;
    return calyx::detail::SendJobRequest(std::move(request), pCallback, pdwCookie, m_keys);
}

}  // namespace AppCs0x103_0x104
