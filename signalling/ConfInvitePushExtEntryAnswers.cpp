// The invitation push entry, once an invitation is on screen: the tip's buttons, the start of a
// session by chat type, the switch to the mobile client, the sync with the user's other
// terminals, and the pushes that end invitations.
#include "signalling/ConfInvitePushExtEntry.h"

#include "ConfStartType.h"
#include "IConfBuddyEntry.h"
#include "IConfDiscEntry.h"
#include "IConfGroupEntry.h"
#include "IConfMsgRouteMgr.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "base/ConfHelpers.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/CalyxUtil.h"
#include "calyx/ChatTip.h"
#include "hearth/DataUtil.h"
#include "keelson/DiscussMgr.h"
#include "keelson/MobileOrbInfo.h"
#include "signalling/InviteRouteBag.h"
#include "signalling/RoomDestroySignal.h"
#include "tiller/ChatSession.h"
#include "tiller/PopupTip.h"
#include "vovido/MessageBox.h"
#include "vovido/UrlWindow.h"
#include "win/Window.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfInvitePushExtEntry";
constexpr LPCWSTR kTipType = L"strTIPSTYPE_INSTANTMSG";

// Usage reports of the tip's buttons.
constexpr LPCWSTR kReportCloseBtn = L"0X8003E2C";     // InviteTips_CloseBtnClick
constexpr LPCWSTR kReportJoinBtn = L"0X8003E2D";      // InviteTips_JoinBtnClick
constexpr LPCWSTR kReportIgnoreBtn = L"0X8003E2E";    // InviteTips_IgnoreBtnClick
constexpr LPCWSTR kReportOtherArea = L"0X8003E2F";    // InviteTips_OtherAreaClick
constexpr LPCWSTR kReportDiscJoin = L"0X800512E";

// The only kind of invitation the routing writes.
constexpr DWORD kInviteOrdinary = 1;

// Embedded command to the inviter of a one-to-one invitation: ignored here.
constexpr WORD kEmbedCmdRefuse = 2;
// Sync operation: this terminal ignored or closed the invitation.
constexpr DWORD kSyncIgnored = 2;

// The media kind of a share.
constexpr DWORD kMediaShare = 3;

// Why the group entry refuses a start: the user is muted in the group, as a member or as an
// administrator.
constexpr INT kGroupRefusedMuted = 5;
constexpr INT kGroupRefusedMutedAdmin = 6;

// The group entry's blue tip of a refused start: kind 2, five seconds.
constexpr INT kTipKind = 2;
constexpr INT kTipShowMs = 5000;

// The mobile client's download window.
constexpr INT kDownloadWidth = 590;
constexpr INT kDownloadHeight = 391;

constexpr LONG kHostSuccess = -2;
constexpr DWORD kOrbNotInstalled = 1;

// Terminal-sync operations that end every invitation: joined, ignored or closed elsewhere.
constexpr DWORD kTermOptJoined = 1;
constexpr DWORD kTermOptIgnored = 2;

DWORD ChatTypeToConfSessionType(int nChatType) {
    switch (nChatType) {
        case kChatBuddy:
        case kChatTempBuddy: return kSessionBuddy;
        case kChatGroup: return kSessionGroup;
        case kChatDiscuss: return kSessionDiscuss;
        default: return kSessionNone;
    }
}

DWORD ReadDWord(IJMData* pData, LPCSTR pszKey, DWORD dwPreset) {
    if (pData != nullptr) pData->GetDWord(pszKey, &dwPreset);
    return dwPreset;
}

void EndMsgRoute(DWORD dwUin, int nChatType) {
    CJMComPtr<IConfMsgRouteMgr> spRouteMgr;
    if (GetConfMsgRouteMgr(spRouteMgr) && spRouteMgr) spRouteMgr->EndMsgRoute(dwUin, nChatType, TRUE, TRUE, TRUE);
}

}  // namespace

// --- the tip's buttons -------------------------------------------------------------------------

HRESULT CConfInvitePushExtEntry::OnCtrlClick(BSTR bsCtrl, DWORD dwUin, int nChatType, IJMData* pData) {
    if (dwUin == 0) return E_INVALIDARG;
    const CJMStringW strCtrl(bsCtrl != nullptr ? bsCtrl : L"");
    const DWORD dwInviteType = ReadDWord(pData, "dwInviteType", kInviteOrdinary);

    if (dwInviteType == kInviteOrdinary) {
        if (strCtrl == L"ignore") {
            Util::Core::SendReport(kReportIgnoreBtn);
            IgnoreInvite(dwUin, nChatType);
        } else if (strCtrl == L"joinin") {
            Util::Core::SendReport(kReportJoinBtn);
            if (nChatType == kChatBuddy) {
                StartSession(tagConfSessionID(dwUin, kSessionBuddy), FALSE, 0, 0, nullptr);
            } else if (nChatType == kChatDiscuss) {
                StartSession(tagConfSessionID(dwUin, kSessionDiscuss), FALSE, 0, 0, nullptr);
            } else if (nChatType == kChatGroup) {
                const DWORD dwStartType = ReadDWord(pData, "dwStartType", 0);
                StartSession(tagConfSessionID(dwUin, kSessionGroup), FALSE, 0,
                             dwStartType == ESTART_AUDIO ? ESTART_AUDIO : ESTART_ACCEPT, nullptr);
            }
        } else if (strCtrl == L"switch") {
            if (nChatType == kChatDiscuss || nChatType == kChatGroup) {
                const DWORD dwStartType = ReadDWord(pData, "dwStartType", 0);
                CJMBSTR bsKey(InviteRoute::ChatKey(dwUin));
                if (ConfirmSwitchToMobile(bsKey, dwStartType == kMediaShare ? TRUE : FALSE) && pData != nullptr)
                    pData->SetBool("bOK", TRUE);
            }
        } else if (strCtrl == L"closebutton") {
            SyncJoinOperation(dwUin, nChatType);
            Util::Core::SendReport(kReportCloseBtn);
        } else {
            Util::Core::SendReport(kReportOtherArea);
        }
        return S_OK;
    }

    if (strCtrl == L"joinin") {
        if (nChatType == kChatDiscuss) {
            const DWORD dwStartType = ReadDWord(pData, "dwStartType", 0);
            Util::Core::SendReport(kReportDiscJoin);
            CJMComPtr<IConfDiscEntry> spDiscEntry;
            if (GetConfDiscEntry(spDiscEntry) && spDiscEntry) spDiscEntry->StartDiscConf(dwUin, dwStartType, nullptr);
        }
    } else if (strCtrl == L"switch") {
        if (pData != nullptr) pData->SetBool("bOK", TRUE);
    } else if (strCtrl == L"closebutton") {
        SyncJoinOperation(dwUin, nChatType);
    }
    return S_OK;
}

void CConfInvitePushExtEntry::IgnoreInvite(DWORD dwUin, int nChatType) {
    if (nChatType == kChatBuddy) {
        CJMComPtr<IConfService> spService;
        if (GetConfService(spService) && spService)
            spService->SendEmbedCmd(kEmbedCmdRefuse, tagConfSessionID(dwUin, kSessionBuddy), nullptr);
    }
    SyncJoinOperation(dwUin, nChatType);
}

// --- start by chat type ------------------------------------------------------------------------

HRESULT CConfInvitePushExtEntry::StartSession(tagConfSessionID csid, BOOL bGetLastStatus, DWORD dwTransFromUin,
                                              DWORD ulNewStartType, IJMData* pData) {
    FOLIO_AVLOG(2, kTag, L"StartSession | dwUin=%lu eType=%lu bGetLastStatus=%d dwTransFromUin=%u", csid.dwUin,
                csid.dwType, bGetLastStatus, dwTransFromUin);
    const int nChatType = csid.GetChatType();
    const DWORD dwUin = csid.dwUin;
    const BOOL bOpen = Util::ChatSession::IsChatSessionOpen(dwUin, nChatType);

    switch (nChatType) {
        case kChatBuddy: {
            if (!bOpen) Util::ChatSession::OpenChatSession(dwUin, kChatBuddy, nullptr);
            CJMComPtr<IConfBuddyEntry> spBuddyEntry;
            if (!Util::Core::GetService(com::IidOf<IConfBuddyEntry>(), spBuddyEntry.ppv()) || !spBuddyEntry)
                return E_FAIL;
            const HRESULT hr = spBuddyEntry->AcceptBuddyConf(dwUin);
            // A blocked start leaves the invitation for the user to answer still.
            if (hr != CONF_E_START_BLOCKED) EndMsgRoute(dwUin, nChatType);
            return hr;
        }
        case kChatDiscuss: {
            CJMComPtr<IConfService> spService;
            if (!GetConfService(spService) || !spService) return E_FAIL;
            if (bGetLastStatus && dwTransFromUin != 0) {
                // An automatic join from the one-to-one call: its window steps back.
                ShowWindow(Util::ChatSession::GetChatSessionMainHWnd(dwTransFromUin, kChatBuddy), SW_MINIMIZE);
                CJMComPtr<IJMData> spOpen = Util::Data::NewData();
                if (spOpen) spOpen->SetBool("bPopupWindow", TRUE);
                Util::ChatSession::OpenChatSession(dwUin, kChatDiscuss, spOpen);
                return spService->StartSession(csid, ulNewStartType, nullptr, pData, nullptr);
            }
            if (!bOpen) Util::ChatSession::OpenChatSession(dwUin, kChatDiscuss, nullptr);
            return spService->StartSession(csid, 0, nullptr, nullptr, nullptr);
        }
        case kChatGroup: {
            if (dwUin == 0) return E_FAIL;
            Util::ChatSession::OpenChatSession(dwUin, kChatGroup, nullptr);
            CJMComPtr<IConfGroupEntry> spGroupEntry;
            if (!Util::Core::GetService(com::IidOf<IConfGroupEntry>(), spGroupEntry.ppv()) || !spGroupEntry)
                return E_FAIL;
            INT nReason = 0;
            if (spGroupEntry->CanStart(dwUin, &nReason)) {
                CJMComPtr<IJMData> spArgs = Util::Data::NewData();
                if (spArgs) spArgs->SetBool("bInvited", TRUE);
                return spGroupEntry->StartConf(dwUin, static_cast<INT>(ulNewStartType), spArgs);
            }
            LPCWSTR pszTextId = nullptr;
            if (nReason == kGroupRefusedMuted)
                pszTextId = L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt";
            else if (nReason == kGroupRefusedMutedAdmin)
                pszTextId = L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt3";
            if (pszTextId != nullptr)
                Util::Calyx::WriteBlueTipEx(dwUin, kChatGroup, LoadPluginString(pszTextId), kTipKind, kTipShowMs, L"",
                                            GUID_NULL, 1);
            return E_FAIL;
        }
        default: return E_FAIL;
    }
}

// --- the mobile client ---------------------------------------------------------------------------

BOOL CConfInvitePushExtEntry::ConfirmSwitchToMobile(BSTR bsKey, BOOL bShare) {
    if (Util::Calyx::IsMso() != 0) return TRUE;
    m_switchTip.bsType = kTipType;
    m_switchTip.bsKey = bsKey != nullptr ? static_cast<LPCWSTR>(bsKey) : L"";
    m_switchTip.bShare = bShare;
    CJMComPtr<IMobileOrbInfoService> spOrbInfo;
    if (Util::Core::GetService(com::IidOf<IMobileOrbInfoService>(), spOrbInfo.ppv()) && spOrbInfo)
        spOrbInfo->GetMobileOrbInfo(m_spMobileCallback);
    return FALSE;
}

void CConfInvitePushExtEntry::ClearSwitchTip() {
    m_switchTip.bsType.Empty();
    m_switchTip.bsKey.Empty();
    m_switchTip.bShare = FALSE;
}

HRESULT CConfInvitePushExtEntry::GetMobileOrbInfo_OnCallback(LONG nResult, IJMData* pData) {
    const BOOL bMobileOrbInstalled =
        nResult == kHostSuccess && ReadDWord(pData, "dwOrbVerStat", 0) == kOrbNotInstalled ? FALSE : TRUE;
    FOLIO_AVLOG(2, kTag, L"GetMobileOrbInfo_OnCallback | nResult=%ld, bMobileOrbInstalled=%ld", nResult,
                bMobileOrbInstalled);
    const CJMBSTR bsType = m_switchTip.bsType;
    const CJMBSTR bsKey = m_switchTip.bsKey;
    const BOOL bShare = m_switchTip.bShare;
    ClearSwitchTip();

    CJMComPtr<IZKWin> spTipWin;
    CJMComPtr<IJMPopupTipService> spTips;
    if (Util::Core::GetService(com::IidOf<IJMPopupTipService>(), spTips.ppv()) && spTips &&
        spTips->FindTipWnd(bsType, bsKey, &spTipWin) != S_OK)
        spTipWin = nullptr;
    HWND hTipWnd = nullptr;
    if (spTipWin) spTipWin->GetHWND(&hTipWnd);
    FOLIO_AVLOG(2, kTag, L"GetMobileOrbInfo_OnCallback | bsType=%s, bsKey=%s, pTipWin=%p, hTipWnd=0x%08X",
                bsType.m_str != nullptr ? bsType.m_str : L"", bsKey.m_str != nullptr ? bsKey.m_str : L"",
                spTipWin.p(), static_cast<DWORD>(reinterpret_cast<UINT_PTR>(hTipWnd)));
    if (!spTipWin) return S_OK;

    if (!bMobileOrbInstalled) {
        Util::URL::OpenUrlWithWnd2(LoadPluginString(L"Conference_URL_DownloadMobileOrb"), kDownloadWidth,
                                   kDownloadHeight, LoadPluginString(L"Conference_Check_DownloadMobileOrb_Title"),
                                   hTipWnd);
    } else {
        Util::Calyx::ShowMsgBoxEx(hTipWnd,
                                  LoadPluginString(bShare ? L"Conference_Tips_SwtichToMobile_Login4ScreenShare"
                                                          : L"Conference_Tips_SwitchToMobile_Login"),
                                  LoadPluginString(L"Conference_Tips_InfoTitle"), MB_ICONINFORMATION, 0);
    }
    return S_OK;
}

// --- the user's other terminals --------------------------------------------------------------------

BOOL CConfInvitePushExtEntry::SyncJoinOperation(DWORD dwUin, int nChatType) {
    FOLIO_AVLOG(2, kTag, L"SyncJoinOperation dwUin[%u], nChatType[%d]", dwUin, nChatType);
    const tagConfSessionID csid(dwUin, ChatTypeToConfSessionType(nChatType));
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfRoomInfo> spRoom;
    if (!QueryConfService(spService) || !spService ||
        FAILED(spService->FindRoomInfo(csid.dwUin, static_cast<LONG>(csid.dwType), &spRoom)) || !spRoom)
        return FALSE;
    DWORD dwRoomID = 0;
    CJMComPtr<IUnknown> spObject;
    spRoom->get_RoomID(&dwRoomID);
    spRoom->get_AttrObject(&spObject);
    CJMComPtr<IJMBuffer> spKey = spObject ? com::QueryTo<IJMBuffer>(spObject.p()) : nullptr;
    if (dwRoomID == 0 || !spKey) return FALSE;

    m_pSyncJob.reset();
    auto pJob = std::make_unique<AppCs0xC1_0xC2::CCsJob>();
    if (FAILED(pJob->SyncOperation(kSyncIgnored, dwRoomID, spKey, m_spSyncCallback, nullptr))) return FALSE;
    m_pSyncJob = std::move(pJob);
    return TRUE;
}

HRESULT CConfInvitePushExtEntry::OnSyncJoinOperationResult(LONG, DWORD, IJMData*) {
    // The job goes inside its own answer; the answer itself says nothing more.
    m_pSyncJob.reset();
    return S_OK;
}

// --- pushes that end invitations --------------------------------------------------------------------

HRESULT CConfInvitePushExtEntry::TermOptSyncPush_OnRecvData(DWORD dwOperation, DWORD dwVideoMode, DWORD dwAuthType,
                                                            IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    if (dwOperation == kTermOptJoined || dwOperation == kTermOptIgnored) {
        FOLIO_AVLOG(2, kTag, L"TermOptSyncPush_OnRecvData dwOperation %u dwVideoMode %u dwAuthType %u", dwOperation,
                    dwVideoMode, dwAuthType);
        CJMComPtr<IConfMsgRouteMgr> spRouteMgr;
        if (GetConfMsgRouteMgr(spRouteMgr) && spRouteMgr) spRouteMgr->EndAllMsgRoute();
    }
    return S_OK;
}

HRESULT CConfInvitePushExtEntry::RoomDestroyPush_OnRecvData(DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData) {
    tagRoomDestroySignal signal;
    if (!ReadRoomDestroySignal(pData, signal)) return E_INVALIDARG;
    FOLIO_AVLOG(2, kTag,
                L"收到房间解散信令0x3B | dwVideoMode=%lu, dwAuthType=%lu, u64DiscUin=%I64u, dwRoomId=%lu, "
                L"dwCreateTime=%lu, dwCloseTime=%lu, dwReserved=%lu",
                dwVideoMode, dwAuthType, signal.u64Uin, signal.dwRoomID, signal.dwCreateTime, signal.dwCloseTime,
                signal.dwReserve);
    const tagConfSessionID csid = signal.SessionID(dwVideoMode, dwAuthType);
    EndMsgRoute(csid.dwUin, csid.GetChatType());
    if (csid.dwType == kSessionBuddy) ShowBuddySidebarInvitePanel(csid.dwUin);
    if (csid.dwType == kSessionDiscuss && ConfUtil::Discuss::IsHrDiscussAttrOne(csid.dwUin))
        OnInterviewRoomDestroyed(csid.dwUin);
    return S_OK;
}

void CConfInvitePushExtEntry::OnInterviewRoomDestroyed(DWORD dwDiscUin) {
    CJMComPtr<IDiscussMgr> spDiscussMgr;
    CJMComPtr<IJMDiscuss> spDiscuss;
    if (!GetDiscussMgr(spDiscussMgr) || !spDiscussMgr || FAILED(spDiscussMgr->GetDiscuss(dwDiscUin, &spDiscuss)) ||
        !spDiscuss)
        return;
    spDiscuss->EndInterview(TRUE);
}
