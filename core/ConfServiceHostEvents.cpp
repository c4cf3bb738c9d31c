// CConfService: the host events it listens to — conference events, chat-window events and
// the close question, conference links, audio/video session events, a buddy's forced close
// and the own presence.
#include <iterator>
#include <vector>

#include "ConfGlobalInfo.h"
#include "ConfLogic.h"
#include "ConfSessionID.h"
#include "ConfStartType.h"
#include "IJMConferenceEventExt.h"
#include "base/ConfUtil.h"
#include "base/FolioLog.h"
#include "base/KeepConnected.h"
#include "IConfRelationAdapterMgr.h"
#include "signalling/SessionStepReport.h"
#include "calyx/KeepConnected.h"
#include "core/ConfService.h"
#include "base/CoreUtil.h"
#include "hearth/DataUtil.h"
#include "keelson/LinkService.h"
#include "keelson/UrlUtil.h"
#include "tiller/MsgTip.h"
#include "vovido/MessageBox.h"
#include "zk/ZKElement.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfService";
constexpr LPCWSTR kTagInterview = L"ConfInterview";

// Chat-window events.
constexpr INT kChatFrameCreated = 15;
constexpr INT kChatFrameClosed = 16;
constexpr INT kChatFrameKeyDown = 19;
constexpr INT kVKeyEscape = 27;

constexpr LONG kCloseReasonNormal = 1000;
constexpr DWORD kCloseStatusChatClosed = 2;
constexpr DWORD kCloseStatusPresence = 5;
constexpr DWORD kCloseStatusBuddyForced = 8;

// A running session survives its chat window in the main-panel mode only.
constexpr int kFlagKeepOnChatClose = 2;
constexpr INT kUIModeMainPanel = 2;

constexpr UINT kCloseConfirmStyle = 0x41;
constexpr int kTipIcon = 2;

// The usage report of an opened conference link.
constexpr LPCWSTR kReportConfLink = L"0X8006926";

// The audio/video session event of a closed session.
constexpr INT kSessionEvtClosed = 2;

// The icons and tool tip of a session's entries: recent list icon, tip id, chat tab icon.
struct SessionIcons {
    LPCWSTR pszRecent;
    LPCWSTR pszTipId;
    LPCWSTR pszTab;
};
struct SessionIconRow {
    SessionIcons in;     // the own session runs
    SessionIcons other;  // it does not
};
constexpr SessionIconRow kIconsAudio = {
    {L"RecentPage\\recent_voice_ing-fs8.png", L"Conference_Tips_MultiAudio", L"SessionTab\\tab_voice_ing-fs8.png"},
    {L"RecentPage\\recent_voice_other-fs8.png", L"Conference_Tips_MultiAudio", L"SessionTab\\tab_voice_other-fs8.png"}};
constexpr SessionIconRow kIconsVideo = {
    {L"RecentPage\\recent_video_ing-fs8.png", L"Conference_Tips_MultiVideo", L"SessionTab\\tab_video_ing-fs8.png"},
    {L"RecentPage\\recent_video_other-fs8.png", L"Conference_Tips_MultiVideo", L"SessionTab\\tab_video_other-fs8.png"}};
constexpr SessionIconRow kIconsScreen = {
    {L"RecentPage\\recent_screenshare_ing-fs8.png", L"Conference_Tips_ScreenShare",
     L"SessionTab\\tab_screenshare_ing-fs8.png"},
    {L"RecentPage\\recent_screenshare_other-fs8.png", L"Conference_Tips_WatchScreenShare",
     L"SessionTab\\tab_screenshare_other-fs8.png"}};
constexpr SessionIconRow kIconsDocument = {
    {L"RecentPage\\recent_ppt_ing-fs8.png", L"Conference_Tips_PPTShare", L"SessionTab\\tab_ppt_ing-fs8.png"},
    {L"RecentPage\\recent_ppt_other-fs8.png", L"Conference_Tips_WatchPPTShare", L"SessionTab\\tab_ppt_other-fs8.png"}};
constexpr DWORD kAppAudio = 1;
constexpr DWORD kAppVideo = 2;
constexpr DWORD kAppShare = 3;
constexpr DWORD kShareDocument = 3;

DWORD StateOf(IConfSession* pSession) {
    DWORD dwState = 0;
    if (pSession != nullptr) pSession->GetSessionState(&dwState);
    return dwState;
}

}  // namespace

// --- conference events -----------------------------------------------------------------------

HRESULT CConfService::OnConfEvt(DWORD dwUin, DWORD dwSessionType, DWORD dwEvent, IJMData* pData, BOOL* pbHandled) {
    if (dwUin == 0) return E_INVALIDARG;
    const tagConfSessionID csid(dwUin, dwSessionType);
    auto setHandled = [pbHandled](BOOL bHandled) {
        if (pbHandled != nullptr) *pbHandled = bHandled ? TRUE : FALSE;
    };

    switch (dwEvent) {
        case Conf::emEvt_BeginConf: {
            FOLIO_AVLOG(2, kTag, L"OnConfEvt_BeginConf, dwUin[%lu], eType[%u]", dwUin, dwSessionType);
            BOOL bChatWord = FALSE;
            if (pData != nullptr) pData->GetBool("ChatWord", &bChatWord);
            const HRESULT hr =
                StartSession(csid, bChatWord ? ESTART_AUDIO : ESTART_SCREEN_SHARE, nullptr, nullptr, nullptr);
            setHandled(SUCCEEDED(hr));
            return hr;
        }
        case Conf::emEvt_OpenConfAIO: {
            FOLIO_AVLOG(2, kTag, L"OnConfEvt_OpenConfAIO, dwUin[%lu], eType[%d]", dwUin, dwSessionType);
            const BOOL bRunning = IsRunningSession(csid);
            if (bRunning) {
                FOLIO_AVLOG(3, kTag, L"OnConfEvt_OpenConfAIO | CFShare::CallId_ShowMainPanel");
                CJMComPtr<IConfSession> spSession = m_mapSession[csid];
                spSession->FireEvent(CFShare::CallId_ShowMainPanel, Util::Data::NewData());
            }
            setHandled(bRunning);
            return S_OK;
        }
        case Conf::emEvt_GetMainPanelMode: {
            const BOOL bRunning = IsRunningSession(csid);
            if (bRunning) {
                CJMComPtr<IConfSession> spSession = m_mapSession[csid];
                FOLIO_AVLOG(2, kTag, L"OnConfEvt_GetMainPanelMode, eState[%d]", StateOf(spSession));
                spSession->PostEvent73(pData);
            }
            setHandled(bRunning);
            return S_OK;
        }
        case Conf::emEvt_IsConfRunning: {
            if (pData == nullptr) return E_FAIL;
            Calyx::CKeepConnected* pKeepConnected = CKeepConnected::GetInstance();
            CJMComPtr<IConfRoomInfo> spRoomInfo;
            DWORD dwUserCount = 0;
            if (pKeepConnected != nullptr && pKeepConnected->IsSelfOnline() &&
                SUCCEEDED(FindRoomInfo(dwUin, static_cast<LONG>(dwSessionType), &spRoomInfo)) && spRoomInfo &&
                SUCCEEDED(spRoomInfo->get_UserCount(&dwUserCount)) && dwUserCount > 0) {
                pData->SetBool("bRunning", TRUE);
                setHandled(TRUE);
            }
            return S_OK;
        }
        case Conf::emEvt_GetSessionIcons:
            return GetSessionIcons(csid, pData, pbHandled);
        default:
            return S_OK;
    }
}

HRESULT CConfService::GetSessionIcons(const tagConfSessionID& csid, IJMData* pData, BOOL* pbHandled) {
    if (pData == nullptr) return E_FAIL;
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    if (FAILED(FindRoomInfo(csid.dwUin, static_cast<LONG>(csid.dwType), &spRoomInfo)) || !spRoomInfo) {
        if (pbHandled != nullptr) *pbHandled = TRUE;
        return S_OK;
    }
    BOOL bValid = FALSE;
    if (FAILED(spRoomInfo->IsAppInfoValid(&bValid)) || !bValid) return E_FAIL;

    DWORD dwAppType = 0;
    spRoomInfo->get_AppType(&dwAppType);
    const SessionIconRow* pRow = nullptr;
    if (dwAppType == kAppAudio) {
        pRow = &kIconsAudio;
    } else if (dwAppType == kAppVideo) {
        pRow = &kIconsVideo;
    } else if (dwAppType == kAppShare) {
        DWORD dwShareType = 0;
        spRoomInfo->get_ShareType(&dwShareType);
        pRow = dwShareType == kShareDocument ? &kIconsDocument : &kIconsScreen;
    } else {
        return E_FAIL;
    }

    const BOOL bIn = IsRunningSession(csid);
    const SessionIcons& icons = bIn ? pRow->in : pRow->other;
    const CJMStringW strDir = ConfUtil::GetResConferenceDir();
    const LPCWSTR pszPrefixId = bIn ? L"Conference_Tips_SelfInPrefix" : L"Conference_Tips_SelfNotInPrefix";
    const CJMStringW strTip = LoadPluginString(pszPrefixId) + LoadPluginString(icons.pszTipId);
    pData->SetString("bsSessionNodeIcon", (strDir + icons.pszRecent).GetString());
    pData->SetString("bsSessionNodeToolTip", strTip.GetString());
    pData->SetString("bsTabNodeIcon", (strDir + icons.pszTab).GetString());
    if (pbHandled != nullptr) *pbHandled = TRUE;
    return S_OK;
}

// --- chat windows ----------------------------------------------------------------------------

HRESULT CConfService::OnEvent(DWORD dwUin, INT nEvent, IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    INT nChatType = -1;
    pData->GetInt("nChatFrameType", &nChatType);

    switch (nEvent) {
        case kChatFrameCreated:
            FOLIO_AVLOG(3, kTag, L"OnChatFrameEvt_CreateSession | dwUin=%lu, nChatType=%ld", dwUin, nChatType);
            return S_OK;
        case kChatFrameClosed:
            OnChatFrameClosed(dwUin, nChatType);
            return S_OK;
        case kChatFrameKeyDown: {
            INT nVKey = 0;
            pData->GetInt("nVKeyValue", &nVKey);
            if (nVKey != kVKeyEscape) return S_OK;
            // Escape: the discussion session of that account says whether its main panel shows.
            CJMComPtr<IJMData> spQuery = Util::Data::NewData();
            if (!spQuery) return S_OK;
            BOOL bHandled = FALSE;
            OnConfEvt(dwUin, kSessionDiscuss, Conf::emEvt_GetMainPanelMode, spQuery, &bHandled);
            BOOL bMainPanelMode = FALSE;
            spQuery->GetBool("bMainPanelMode", &bMainPanelMode);
            if (bHandled && bMainPanelMode) pData->SetBool("bNeedHandleMsg", TRUE);
            return S_OK;
        }
        default:
            return S_FALSE;
    }
}

void CConfService::OnChatFrameClosed(DWORD dwUin, INT nChatType) {
    DWORD dwType = 0, dwState = 0;
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    const BOOL bFind = FindSessionByChat(dwUin, nChatType, &dwType, &dwState, &spRoomInfo);
    FOLIO_AVLOG(2, kTag,
                L"OnChatFrameEvt_CloseSession, dwUin[%lu], nChatType[%d], bFind[%d], eType[%d], eState[%d], "
                L"pRoomInfo[%p]",
                dwUin, nChatType, bFind, dwType, dwState, spRoomInfo);
    if (!bFind) return;
    const tagConfSessionID csid(dwUin, dwType);
    if (!spRoomInfo) {
        CloseSession(csid, kCloseReasonNormal, kCloseStatusChatClosed);
        return;
    }
    if (dwState == 0) return;

    BOOL bKeep = FALSE;
    CJMComPtr<IConfRelationAdapterMgr> spAdapterMgr;
    if (GetConfRelationAdapterMgr(spAdapterMgr) && spAdapterMgr &&
        SUCCEEDED(spAdapterMgr->GetFlag(csid, kFlagKeepOnChatClose, &bKeep)) && bKeep) {
        tagConfGlobalInfo* pGlobalInfo = nullptr;
        bKeep = SUCCEEDED(spRoomInfo->GetGlobalInfo(&pGlobalInfo)) && pGlobalInfo != nullptr &&
                pGlobalInfo->nUIMode == kUIModeMainPanel;
    } else {
        bKeep = FALSE;
    }
    if (!bKeep) CloseSession(csid, kCloseReasonNormal, kCloseStatusChatClosed);
}

HRESULT CConfService::OnComfirmCanCloseCF(DWORD dwUin, IJMData* pData, BOOL bAsk, BOOL* pbCanClose) {
    INT nChatType = -1;
    if (pData != nullptr) pData->GetInt("nChatType", &nChatType);
    DWORD dwState = 0;
    if (!FindSessionByChat(dwUin, nChatType, nullptr, &dwState) || dwState == 0) return S_OK;

    if (!bAsk) {
        if (pbCanClose != nullptr) *pbCanClose = FALSE;
        return S_OK;
    }
    // The box runs host code: the service stays until it is closed.
    CJMComPtr<IConfService> spSelf(this);
    CJMComPtr<IZKWin> spWin;
    ConfUtil::GetChatFrameWin(dwUin, nChatType, &spWin);
    const BOOL bInterviewer = ConfUtil::Discuss::IsHrDiscussAttrZero(dwUin);
    const CJMStringW strText =
        LoadPluginString(bInterviewer ? L"Conference_QuitConf_ConfirmWording" : L"Conference_MsgBox_CloseConf");
    const CJMStringW strTitle = LoadPluginString(L"Conference_Tips_InfoTitle");
    const INT nRet = Util::Misc::MessageBoxW(spWin, strText.GetString(), strTitle.GetString(), kCloseConfirmStyle);
    if (pbCanClose != nullptr) *pbCanClose = nRet == IDOK ? TRUE : FALSE;
    if (nRet == IDOK && bInterviewer)
        Util::ChatSession::WriteMsgTipInChatSession(dwUin, kChatDiscuss, kTipIcon,
                                                    LoadPluginString(L"Conference_Hr_EndTips_ForInterviewer"), 0);
    return S_OK;
}

// --- conference links ------------------------------------------------------------------------

HRESULT CConfService::OnRouteData(BSTR bsRoute, IJMData* pRouteData, IJMData* pBehavior) {
    GUID guidLink = GUID_NULL;
    if (pRouteData != nullptr) pRouteData->GetGUID("guidLink", &guidLink);
    if (guidLink == GUID_ConfLink) {
        CJMComPtr<ILinkUrlService> spLinkService;
        CJMComPtr<IUnknown> spLink;
        if (GetLinkUrlService(spLinkService) && spLinkService && SUCCEEDED(spLinkService->GetLinkObject(&spLink)) &&
            spLink) {
            // A link object that carries an address opens it; any other opens an empty one.
            CJMStringW strUrl;
            if (CJMComPtr<IJMData> spLinkData = com::QueryTo<IJMData>(spLink.p()))
                Util::Data::GetJMDataStr(spLinkData, "strLinkHttp", strUrl);
            Util::URL::OpenUrlInIM(strUrl.GetString(), 0, L"");
            Util::Core::SendReport(kReportConfLink);
            return S_OK;
        }
    }
    CJMComPtr<ILinkRouteMgr> spRouteMgr;
    if (!GetLinkRouteMgr(spRouteMgr) || !spRouteMgr) return S_FALSE;
    return spRouteMgr->Route(bsRoute, pRouteData, pBehavior, nullptr);
}

// --- audio/video session events --------------------------------------------------------------

HRESULT CConfService::OnSessionEvt(INT nEvt, IJMData* pEvtInfo) {
    if (nEvt != kSessionEvtClosed || pEvtInfo == nullptr || !m_spLastStartParam) return S_OK;
    DWORD dwUin = 0;
    pEvtInfo->GetDWord("dwUin", &dwUin);
    if (dwUin != m_spLastStartParam->dwDiscId) return S_OK;
    FOLIO_LOG(2, kTagInterview, L"CConfService::CloseSession, dwUin[%lu]", dwUin);
    ReportConfStep(m_spLastStartParam, ConfStep::kCloseSession, 0, GetMsClock());
    m_spLastStartParam = nullptr;
    return S_OK;
}

HRESULT CConfService::OnIsAnyGroupSessionRunning(BOOL* pbRunning) {
    if (pbRunning == nullptr) return S_OK;
    BOOL bRunning = FALSE;
    for (const auto& [csid, spSession] : m_mapSession)
        if (csid.dwType == kSessionGroup && spSession && StateOf(spSession) != 0) bRunning = TRUE;
    *pbRunning = bRunning;
    return S_OK;
}

HRESULT CConfService::OnBuddyForceCloseSession(DWORD dwBuddyUin, BOOL* pbHasSession, DWORD) {
    FOLIO_AVLOG(2, kTag, L"OnBuddyForceCloseSession, dwBuddyUin[%lu]", dwBuddyUin);
    const tagConfSessionID csid(dwBuddyUin, kSessionBuddy);
    if (!IsRunningSession(csid)) return S_OK;
    if (pbHasSession != nullptr) *pbHasSession = TRUE;
    // Held across the close; the session stays in the map.
    CJMComPtr<IConfSession> spSession = m_mapSession[csid];
    spSession->Close(kCloseReasonNormal, kCloseStatusBuddyForced);
    return S_OK;
}

// --- own presence ----------------------------------------------------------------------------

HRESULT CConfService::CloseAllConfWhenSelfStatusChanged() {
    FOLIO_AVLOG(2, kTag, L"[%p]CloseAllConfWhenSelfStatusChanged, sessions[%u]", this,
                static_cast<DWORD>(m_mapSession.size()));
    CloseConfirmBoxes();
    // Taken out first: a session's close may come back into the service.
    const CConfSessionMap::Map sessions = m_mapSession.TakeAll();
    for (const auto& [csid, spSession] : sessions) {
        if (!spSession) continue;
        spSession->Close(kCloseReasonNormal, kCloseStatusPresence);
        // Out of the map, as RemoveSession leaves it: the adapter holds the session.
        spSession->ReleaseAdapterLogic();
    }
    std::vector<CJMComPtr<IConfRoomInfo>> rooms;
    for (const auto& [csid, spRoomInfo] : m_mapRoomInfo) rooms.push_back(spRoomInfo);
    for (const CJMComPtr<IConfRoomInfo>& spRoomInfo : rooms)
        if (spRoomInfo) spRoomInfo->ResetAppInfo();
    return S_OK;
}

HRESULT CConfService::UpdateAllStatusWhenSelfStatusChanged() {
    std::vector<tagConfSessionID> ids;
    for (const auto& [csid, spRoomInfo] : m_mapRoomInfo) ids.push_back(csid);
    for (const tagConfSessionID& csid : ids) ConfUtil::NotifyConfStatusUpdate(csid);
    return S_OK;
}
