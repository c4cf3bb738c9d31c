#include "base/InviteInfo.h"

#include "IConfRoomInfo.h"
#include "IConfSession.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactUtil.h"

namespace {

constexpr LPCSTR kAccountKey = "uint64_account";
constexpr LPCSTR kAccountTypeKey = "uint32_account_type";
constexpr DWORD kAccountTypeUin = 1;

}  // namespace

void CInviteInfo::SetStartType(int eType) {
    eStartType = eType;
    emAppType = 1;
    emShareType = 1;
    if (eType == 2) {
        emAppType = 2;
    } else if (eType >= 3 && eType <= 5) {
        emAppType = 3;
    } else if (eType == 6) {
        emAppType = 3;
        emShareType = 3;
    } else if (eType == 9) {
        emAppType = 3;
        emShareType = 7;
    }
}

CJMStringW CInviteInfo::ToString() const {
    CJMStringW text;
    text.Format(L"[%lu]CInviteInfo: uUin[%I64u], pBufKey[%p], dwRoomID[%lu], uConfId[%I64u], eStartType[%d], "
                L"emAppType[%d], emShareType[%d], dwCreateTime[%lu]",
                dwCookie, uUin, static_cast<const void*>(pBufKey.p()), dwRoomID, uConfId, eStartType, emAppType,
                emShareType, dwCreateTime);
    text.AppendFormat(L"bPeerAutoJoin[%d], emFromType[%d], emStartReason[%d], dwRoomFlag[%d], bRoomCreator[%d], "
                      L"strAllUins[%s]",
                      bPeerAutoJoin, emFromType, emStartReason, dwRoomFlag, bRoomCreator, strAllUins.GetString());
    return text;
}

HRESULT BuildInviteAccountList(IJMArray* pMembers, BOOL bDataItems, IJMArray** ppOut, CJMStringW* pstrAllUins) {
    if (ppOut == nullptr) return E_POINTER;
    CJMComPtr<IJMArray> spList;
    if (!Util::Data::CreateJMArray(&spList) || !spList) return E_OUTOFMEMORY;

    DWORD dwCount = 0;
    if (pMembers != nullptr && FAILED(pMembers->GetCount(&dwCount))) dwCount = 0;
    const DWORD dwSelf = Util::Contact::GetSelfUin();
    for (DWORD i = 0; i < dwCount; ++i) {
        DWORD dwUin = 0;
        if (bDataItems) {
            CJMComPtr<IJMData> spMember;
            if (SUCCEEDED(pMembers->GetData(i, &spMember)) && spMember) spMember->GetDWord("dwUin", &dwUin);
        } else {
            pMembers->GetDWord(i, &dwUin);
        }
        if (dwUin == 0 || dwUin == dwSelf) continue;
        CJMComPtr<IJMData> spAccount = Util::Data::NewData();
        if (!spAccount) return E_OUTOFMEMORY;
        spAccount->SetUInt64(kAccountKey, dwUin);
        spAccount->SetDWord(kAccountTypeKey, kAccountTypeUin);
        spList->AddData(spAccount);
        if (pstrAllUins != nullptr) pstrAllUins->AppendFormat(L"%lu;", dwUin);
    }
    *ppOut = spList.Detach();
    return S_OK;
}

void FillInviteRoomFields(CInviteInfo* pInfo, IConfSession* pSession, IConfRoomInfo* pRoomInfo, int emFromType) {
    if (pInfo == nullptr || pSession == nullptr || pRoomInfo == nullptr) return;
    DWORD dwStartType = 0;
    pSession->GetStartType(&dwStartType);
    pInfo->SetStartType(static_cast<int>(dwStartType));
    pSession->GetRoomRequestFlag(&pInfo->bRoomCreator);
    pInfo->emFromType = emFromType;
    pRoomInfo->get_RoomID(&pInfo->dwRoomID);
    ULONGLONG uSecond = 0;
    pRoomInfo->get_AttrQuad(&pInfo->uConfId, &uSecond);
    CJMComPtr<IUnknown> spKeyObject;
    pRoomInfo->get_AttrObject(&spKeyObject);
    pInfo->pBufKey = com::QueryTo<IJMBuffer>(spKeyObject.p());
    pRoomInfo->get_Attr3(&pInfo->dwRoomFlag);
    pRoomInfo->get_CreateTime(&pInfo->dwCreateTime);
}
