#include "entries/buddy/ConfBuddyEntry.h"

#include "ConfSessionID.h"
#include "ConfStartType.h"
#include "IAVGSessionExtEvt.h"
#include "ICreateDiscMgr.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "base/ConfHelpers.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "hearth/DataUtil.h"
#include "keelson/C2CService.h"
#include "keelson/ContactUtil.h"
#include "vovido/ChatFrameExtMatch.h"
#include "vovido/MessageBox.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfBuddyEntry";
constexpr LPCWSTR kIdFileEntryOtherFolio = L"Conference_ErrorTips_FileEntry_OtherFolio";
constexpr LPCWSTR kIdFrameTip = L"AV_Frame_Tip";
constexpr LPCWSTR kReportFileShare = L"0X8004E4A";
constexpr LPCWSTR kReportInviteToDiscussion = L"0X80050F3";

constexpr WORD kEmbedCmdAccept = 1;
constexpr INT kChatFrameEventWatched = 15;
constexpr DWORD kTimerRefreshClosed = 2;
constexpr DWORD kTimerSettingTip = 3;
constexpr DWORD kRefreshClosedDelayMs = 300;
constexpr DWORD kSettingTipDelayMs = 1000;

tagConfSessionID BuddySession(DWORD dwUin) { return tagConfSessionID(dwUin, kSessionBuddy); }

}  // namespace

CConfBuddyEntry::CConfBuddyEntry() : m_dropMenu(CreateConfDropMenu(this)) {
    if (m_spConfExt) m_spConfExt->BindStartFileConf(&CConfBuddyEntry::StartFileConf);
    if (m_spChatToolbarExt) m_spChatToolbarExt->BindInviteUser(&CConfBuddyEntry::InviteUser);
    if (m_spTimer) m_spTimer->BindOnTimer(&CConfBuddyEntry::OnTimer);
    if (m_spInviteExt) m_spInviteExt->BindOnInviteEvt(&CConfBuddyEntry::OnInviteEvt);
    if (m_spSessionExt) m_spSessionExt->BindOnSessionEvt(&CConfBuddyEntry::OnSessionEvt);
    if (m_spAVCommExt) m_spAVCommExt->BindOnBuddyAVStatusUpdate(&CConfBuddyEntry::OnBuddyAVStatusUpdate);
    if (m_spChatFrameExt) {
        m_spChatFrameExt->BindOnEvent(&CConfBuddyEntry::OnChatFrameEvent);
        static constexpr INT kEvents[] = {kChatFrameEventWatched};
        CJMComPtr<IJMData> spMatch;
        ChatFrameExtMatch::MakeCfgData(kEvents, &spMatch);
        CoreRegisterExtension(com::IidOf<IYKChatFrameExt>(), spMatch, m_spChatFrameExt->GetUnknown());
    }
    if (m_spInviteExt) CoreRegisterExtension(com::IidOf<IConfMsgRouteExt>(), nullptr, m_spInviteExt->GetUnknown());
    if (m_spSessionExt) CoreRegisterExtension(com::IidOf<IAVGSessionExtEvt>(), nullptr, m_spSessionExt->GetUnknown());
    if (m_spChatToolbarExt)
        CoreRegisterExtension(com::IidOf<IChatFrameToolbarExt>(), nullptr, m_spChatToolbarExt->GetUnknown());
    if (m_spAVCommExt) CoreRegisterExtension(com::IidOf<IJMAVCommEventExt>(), nullptr, m_spAVCommExt->GetUnknown());
    if (m_dropMenu) {
        m_dropMenu->SetSessionType(kSessionBuddy);
        DropMenuReportIds& reportIds = m_dropMenu->GetReportIds();
        reportIds[kDropMenuReportDocChosen] = L"0X8004E4D";
        reportIds[kDropMenuReportScreenChosen] = L"0X8004E4F";
        reportIds[kDropMenuReportWhiteboardChosen] = L"0X8006E91";
        reportIds[kDropMenuReportShareItem] = L"0X8004E49";
    }
}

CConfBuddyEntry::~CConfBuddyEntry() {
    m_spTimer.Teardown([](auto* p) { JMTimer::EraseTimerCallback(p); });
    m_spInviteExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<IConfMsgRouteExt>(), p->GetUnknown()); });
    m_spSessionExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<IAVGSessionExtEvt>(), p->GetUnknown()); });
    m_spChatToolbarExt.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IChatFrameToolbarExt>(), p->GetUnknown()); });
    m_spChatFrameExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<IYKChatFrameExt>(), p->GetUnknown()); });
    m_spAVCommExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<IJMAVCommEventExt>(), p->GetUnknown()); });
    if (m_dropMenu) m_dropMenu->Uninit();
    m_dropMenu.reset();
    m_spConfExt.Teardown();
    m_spPostLoginExt.Teardown();
    m_spChooseWindowSink.Teardown();
}

HRESULT STDMETHODCALLTYPE CConfBuddyEntry::Uninitialize() {
    if (m_dropMenu) m_dropMenu->Uninit();
    if (m_spTimer) JMTimer::EraseTimerCallback(m_spTimer.p());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfBuddyEntry::GetExtension(REFIID point, REFGUID, IJMData*, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (m_dropMenu && m_dropMenu->GetExtension(point, out)) return S_OK;
    IUnknown* pAnswer = nullptr;
    if (point == com::IidOf<IJMConfExt>())
        pAnswer = m_spConfExt ? m_spConfExt->GetUnknown() : nullptr;
    else if (point == com::IidOf<IJMPostLoginFlowExt>())
        pAnswer = m_spPostLoginExt ? m_spPostLoginExt->GetUnknown() : nullptr;
    if (pAnswer == nullptr) return E_NOINTERFACE;
    pAnswer->AddRef();
    *out = pAnswer;
    return S_OK;
}

// --- starting --------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfBuddyEntry::StartBuddyConf(DWORD dwUin, DWORD eStartType, IJMData* pData) {
    CJMComPtr<IBuddyPreStartService> spPreStart;
    if (Util::Core::GetService(&spPreStart) && spPreStart) spPreStart->OnBuddyPreStart(dwUin, 0);
    FOLIO_AVLOG(2, kTag, L"StartBuddyConf | dwUin=%lu, eStartType=%d", dwUin, static_cast<INT>(eStartType));
    // The host gives no detail text of a status here.
    const DWORD dwStatus = Util::Contact::GetStatus(Util::Contact::GetSelfUin());
    FOLIO_AVLOG(2, kTag, L"StartBuddyConf | wStatus=%u, strDetail=%s", dwStatus, L"");

    if (dwUin == 0) return E_FAIL;
    if (!IsSelfOnline(dwUin, kChatBuddy)) return E_FAIL;
    CJMComPtr<IConfService> spService;
    if (!GetConfService(spService) || !spService) return E_FAIL;
    CJMComPtr<IJMData> spData = pData != nullptr ? CJMComPtr<IJMData>(pData) : Util::Data::NewData();
    return spService->StartSession(BuddySession(dwUin), eStartType, nullptr, spData, nullptr);
}

HRESULT STDMETHODCALLTYPE CConfBuddyEntry::AcceptBuddyConf(DWORD dwUin) {
    const HRESULT hr = StartBuddyConf(dwUin, ESTART_ACCEPT, nullptr);
    if (FAILED(hr)) return hr;
    CJMComPtr<IConfService> spService;
    if (GetConfService(spService) && spService) spService->SendEmbedCmd(kEmbedCmdAccept, BuddySession(dwUin), nullptr);
    return hr;
}

HRESULT CConfBuddyEntry::OnConfActionSelect(DWORD dwUin, INT nAction, IJMData* pData) {
    StartBuddyConf(dwUin, static_cast<DWORD>(nAction), pData);
    return S_OK;
}

HRESULT CConfBuddyEntry::StartFileConf(DWORD dwUin, INT nChatType, BSTR bsFilePath) {
    if (nChatType != kChatBuddy) return S_OK;
    Util::Core::SendReport(kReportFileShare);
    if (HasPendingInvite(dwUin, kSessionBuddy)) {
        CJMComPtr<IZKWin> spWin;
        ConfUtil::GetChatFrameWin(dwUin, kChatBuddy, &spWin);
        Util::Misc::MessageBoxW(spWin, LoadPluginString(kIdFileEntryOtherFolio).GetString(),
                                LoadPluginString(kIdFrameTip).GetString(), MB_ICONINFORMATION);
        return S_OK;
    }
    if (!CheckCanStartFileShare(dwUin, kSessionBuddy)) return S_OK;
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    if (spData) spData->SetString("strFilePath", bsFilePath != nullptr ? bsFilePath : L"");
    if (m_dropMenu) m_dropMenu->ShareDoc(dwUin, spData);
    return S_OK;
}

HRESULT CConfBuddyEntry::InviteUser(DWORD dwUin, IJMData* pData, DWORD, BOOL* pbHandled) {
    if (pData != nullptr) return S_FALSE;
    CJMComPtr<IConfService> spService;
    BOOL bRunning = FALSE;
    if (!GetConfService(spService) || !spService ||
        FAILED(spService->IsSessionRunning(dwUin, kSessionBuddy, &bRunning)) || !bRunning)
        return S_FALSE;
    Util::Core::SendReport(kReportInviteToDiscussion);
    CJMComPtr<ICreateDiscMgr> spCreateDisc;
    if (!Util::Core::GetService(&spCreateDisc) || !spCreateDisc ||
        FAILED(spCreateDisc->StartCreate(CreateDiscEntry_BuddyChat, 2, dwUin)))
        return S_FALSE;
    if (pbHandled != nullptr) *pbHandled = TRUE;
    return S_OK;
}

// --- keeping the toolbar current ---------------------------------------------------------------

HRESULT CConfBuddyEntry::OnInviteEvt(DWORD dwUin, int nChatType, int eEvt, IJMData*) {
    if (dwUin == 0 || nChatType != kChatBuddy) return S_FALSE;
    if (eEvt == Calyx::ConfMsgRoute::IET_StartInvite || eEvt == Calyx::ConfMsgRoute::IET_EndInvite) {
        FOLIO_AVLOG(2, kTag, L"ConfMsgRouteEvt_OnInviteEvt -- Evt [%d] dwUin [%u] ChatType [%d]", eEvt, dwUin,
                    nChatType);
        UpdateBuddyConfToolbarItems(dwUin);
    }
    return S_OK;
}

HRESULT CConfBuddyEntry::OnBuddyAVStatusUpdate(DWORD dwUin, DWORD) {
    if (dwUin == 0) return S_FALSE;
    UpdateBuddyConfToolbarItems(dwUin);
    return S_OK;
}

HRESULT CConfBuddyEntry::OnSessionEvt(INT nEvt, IJMData* pEvtInfo) {
    if (nEvt == 0 || pEvtInfo == nullptr) return E_INVALIDARG;
    DWORD dwUin = 0;
    if (!SessionExtEvt::ReadSessionOfType(pEvtInfo, kSessionBuddy, dwUin)) return S_FALSE;
    if (nEvt != SessionExtEvt::SEE_SessionClose) return S_OK;
    FOLIO_AVLOG(2, kTag, L"OnSessionExtEvt_SessionClose Evt [%d] dwUin [%u]", nEvt, dwUin);
    m_closedConfs[dwUin] = TRUE;
    JMTimer::SetTimeout(kRefreshClosedDelayMs, m_spTimer.p(), kTimerRefreshClosed);
    // Only the last conference closed within the second gets the bubble.
    m_dwTipUin = dwUin;
    JMTimer::EraseTimerCallback(m_spTimer.p(), kTimerSettingTip);
    JMTimer::SetTimeout(kSettingTipDelayMs, m_spTimer.p(), kTimerSettingTip);
    return S_OK;
}

HRESULT CConfBuddyEntry::OnTimer(DWORD dwTimerId) {
    if (dwTimerId == kTimerRefreshClosed) {
        for (const auto& [dwUin, bClosed] : m_closedConfs) {
            CJMComPtr<IConfService> spService;
            CJMComPtr<IConfRoomInfo> spRoomInfo;
            if (QueryConfService(spService) && spService &&
                SUCCEEDED(spService->FindRoomInfo(dwUin, kSessionBuddy, &spRoomInfo)) && spRoomInfo)
                spRoomInfo->put_Attr2(0);
            UpdateBuddyConfToolbarItems(dwUin);
        }
    } else if (dwTimerId == kTimerSettingTip && m_dwTipUin != 0) {
        PopupChatSettingTip(m_dwTipUin, kChatBuddy);
    }
    return S_OK;
}
