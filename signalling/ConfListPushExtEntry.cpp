#include "signalling/ConfListPushExtEntry.h"

#include "ConfSessionID.h"
#include "IConfRoomInfo.h"
#include "base/ConfUtil.h"
#include "base/FolioLog.h"
#include "signalling/PushAppType.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfListPushExtEntry";

}  // namespace

CConfListPushExtEntry::~CConfListPushExtEntry() { m_spListPush.Teardown(); }

HRESULT CConfListPushExtEntry::Initialize() {
    m_spListPush->BindOnRecvData(&CConfListPushExtEntry::OnRecvData);
    return S_OK;
}

HRESULT CConfListPushExtEntry::Uninitialize() {
    m_spListPush->EmptySlots();
    return S_OK;
}

HRESULT CConfListPushExtEntry::GetExtension(REFIID point, REFGUID, IJMData*, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    if (!(point == com::IidOf<IAVGConfListPushExt>())) return E_NOINTERFACE;
    *out = static_cast<IAVGConfListPushExt*>(m_spListPush.p());
    (*out)->AddRef();
    return S_OK;
}

HRESULT CConfListPushExtEntry::OnRecvData(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    HandleList(pData, "arrDiscData", true);
    HandleList(pData, "arrGroupDisData", false);
    return S_OK;
}

void CConfListPushExtEntry::HandleList(IJMData* pData, LPCSTR pszArray, bool bDiscuss) {
    CJMComPtr<IJMArray> spList;
    if (FAILED(pData->GetArray(pszArray, &spList)) || !spList) return;
    DWORD dwCount = 0;
    spList->GetCount(&dwCount);
    FOLIO_AVLOG(2, kTag, L"OnRecvData, bDiscuss[%d], dwCount[%lu]", bDiscuss ? 1 : 0, dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMData> spItem;
        if (FAILED(spList->GetData(i, &spItem)) || !spItem) continue;
        DWORD dwCode = 0, dwUserCnt = 0, dwAppType = 0, dwRoomID = 0, dwCreateTime = 0;
        ULONGLONG u64Uin1 = 0, u64Uin2 = 0;
        BYTE cUinType1 = 0, cUinType2 = 0, cPstnStatus1 = 0, cPstnStatus2 = 0;
        spItem->GetDWord("dwCode", &dwCode);
        spItem->GetDWord("dwUserCnt", &dwUserCnt);
        spItem->GetDWord("dwAppType", &dwAppType);
        spItem->GetDWord("dwRoomID", &dwRoomID);
        spItem->GetDWord("dwCreateTime", &dwCreateTime);
        spItem->GetUInt64("u64Uin1", &u64Uin1);
        spItem->GetUInt64("u64Uin2", &u64Uin2);
        spItem->GetByte("cUinType1", &cUinType1);
        spItem->GetByte("cUinType2", &cUinType2);
        spItem->GetByte("cPstnStatus1", &cPstnStatus1);
        spItem->GetByte("cPstnStatus2", &cPstnStatus2);
        FOLIO_AVLOG(2, kTag,
                    L"OnRecvData, dwCode[%lu], dwUserCnt[%lu], dwAppType[%lu], dwRoomID[%lu], dwCreateTime[%lu], "
                    L"u64Uin1[%I64u], u64Uin2[%I64u], cUinType1[%u], cUinType2[%u], cPstnStatus1[%u], cPstnStatus2[%u]",
                    dwCode, dwUserCnt, dwAppType, dwRoomID, dwCreateTime, u64Uin1, u64Uin2, cUinType1, cUinType2,
                    cPstnStatus1, cPstnStatus2);
        // A refused conference is not stored; the later elements name other chats and still are.
        if (IsAppTypeAutoRefused(dwAppType)) {
            FOLIO_AVLOG(2, kTag, L"OnRecvData, auto refused, dwCode[%lu], dwAppType[%lu]", dwCode, dwAppType);
            continue;
        }
        const tagConfSessionID sessionID(dwCode, bDiscuss ? kSessionDiscuss : kSessionGroup);
        if (CJMComPtr<IConfRoomInfo> spRoomInfo = GetPushRoomInfo(sessionID)) spRoomInfo->SaveAppInfoFrom0x95(spItem);
        ConfUtil::Misc::AddToRecentSessionList(sessionID);
    }
}
