#include "entries/buddy/CFBuddyRefusePushExtEntry.h"

#include "ConfGlobalInfo.h"
#include "ConfSessionID.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/CscMgr.h"
#include "tiller/MsgTip.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFBuddyRefusePushExtEntry";
constexpr LPCWSTR kIdRefused = L"Conference_Tips_Buddy_RefuseConf";

constexpr WORD kEmbedCmdRefused = 3;
constexpr LONG kCloseReason = 1000;
constexpr DWORD kCloseStatus = 6;
constexpr int kTipIcon = 2;
constexpr DWORD kStateInConference = 5;

}  // namespace

CCFBuddyRefusePushExtEntry::CCFBuddyRefusePushExtEntry() {
    if (m_spEmbedCmdPush) m_spEmbedCmdPush->BindOnRecvData(&CCFBuddyRefusePushExtEntry::OnRecvData);
}

CCFBuddyRefusePushExtEntry::~CCFBuddyRefusePushExtEntry() { m_spEmbedCmdPush.Teardown(); }

HRESULT CCFBuddyRefusePushExtEntry::GetExtension(REFIID, REFGUID, IJMData*, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!m_spEmbedCmdPush) return E_OUTOFMEMORY;
    *out = static_cast<IAVGEmbedCmdPushExt*>(m_spEmbedCmdPush.p());
    (*out)->AddRef();
    return S_OK;
}

BOOL CCFBuddyRefusePushExtEntry::IsCallWaitingForPeer(DWORD dwUin) {
    CJMComPtr<IConfSession> spSession;
    if (!ConfUtil::GetSession(dwUin, kSessionBuddy, &spSession) || !spSession) return FALSE;
    DWORD dwState = 0;
    spSession->GetSessionState(&dwState);
    if (dwState >= 1 && dwState < kStateInConference) return TRUE;
    if (dwState != kStateInConference) return FALSE;
    tagConfGlobalInfo* pGlobalInfo = nullptr;
    return SUCCEEDED(spSession->GetGlobalInfo(&pGlobalInfo)) && pGlobalInfo != nullptr &&
                   pGlobalInfo->bWaitingAnswer
               ? TRUE
               : FALSE;
}

HRESULT CCFBuddyRefusePushExtEntry::OnRecvData(DWORD dwEmbedCmdType, DWORD dwVideoMode, DWORD dwAuthType,
                                               IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    ULONGLONG u64Uin = 0, u64FromUin = 0;
    pData->GetUInt64("u64Uin", &u64Uin);
    pData->GetUInt64("u64FromUin", &u64FromUin);
    const WORD wEmbedCmdType = static_cast<WORD>(dwEmbedCmdType & 0xFFFF);
    FOLIO_AVLOG(2, kTag,
                L"EmbedCmdPush_OnRecvData -- wEmbedCmdType = %d dwVideoMode = %d dwAuthType = %d u64Uin = %llu "
                L"u64FromUin = %llu",
                static_cast<INT>(wEmbedCmdType), static_cast<INT>(dwVideoMode), static_cast<INT>(dwAuthType), u64Uin,
                u64FromUin);
    if (wEmbedCmdType != kEmbedCmdRefused) return S_OK;

    // A push closes nothing but the user's own call that still waits for the one who refused.
    if (u64Uin != Util::Calyx::GetSelfUin() || u64FromUin == 0 || u64FromUin > 0xFFFFFFFFull ||
        !IsCallWaitingForPeer(static_cast<DWORD>(u64FromUin))) {
        FOLIO_AVLOG(2, kTag, L"EmbedCmdPush_OnRecvData, no call waits for this refusal, u64Uin = %llu u64FromUin = %llu",
                    u64Uin, u64FromUin);
        return S_OK;
    }
    const DWORD dwBuddyUin = static_cast<DWORD>(u64FromUin);
    const tagConfSessionID sessionID(dwBuddyUin, kSessionBuddy);
    CJMComPtr<IConfService> spService;
    if (!QueryConfService(spService) || !spService) return S_OK;
    spService->CloseSession(sessionID, kCloseReason, kCloseStatus);
    spService->RemoveRoomInfo(dwBuddyUin, kSessionBuddy, nullptr);
    Util::ChatSession::WriteMsgTipInChatSession(dwBuddyUin, kChatBuddy, kTipIcon,
                                                LoadPluginString(kIdRefused).GetString(), 0);
    return S_OK;
}
