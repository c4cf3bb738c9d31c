#include "entries/group/ConfGroupEntry.h"

#include "ConfSessionID.h"
#include "ConfStartType.h"
#include "IConfService.h"
#include "base/ConfUtil.h"
#include "base/ConfHelpers.h"
#include "base/ConfUtilFiles.h"
#include "base/ConfUtilSystem.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "core/ConfStartRefusal.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/GroupBan.h"
#include "keelson/GroupMgr.h"
#include "tiller/ChatSession.h"
#include "vovido/MessageBox.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfGroupEntry";
constexpr LPCWSTR kIdFileEntryOtherFolio = L"Conference_ErrorTips_FileEntry_OtherFolio";
constexpr LPCWSTR kIdFrameTip = L"AV_Frame_Tip";

constexpr INT kReasonNoGroupMgr = 1;
constexpr INT kReasonNoGroup = 2;
constexpr INT kReasonNoBanMgr = 3;
constexpr INT kReasonBanned = 5;
constexpr INT kReasonBannedAdmin = 6;

tagConfSessionID GroupSession(DWORD dwGroupUin) { return tagConfSessionID(dwGroupUin, kSessionGroup); }

}  // namespace

CConfGroupEntry::CConfGroupEntry() {
    if (m_spConfExt) m_spConfExt->BindStartFileConf(&CConfGroupEntry::StartFileConf);
    if (m_spChooseWindowSink) m_spChooseWindowSink->BindOnChooseEvent(&CConfGroupEntry::OnChooseEvent);
    if (m_spSessionPreCheckExt) m_spSessionPreCheckExt->BindOnSessionEvt(&CConfGroupEntry::OnSessionEvt);
    if (m_spSessionCloseExt) m_spSessionCloseExt->BindOnSessionEvt(&CConfGroupEntry::OnSessionExtEvt);
    if (m_spAsync) m_spAsync->BindOnAsyncCall(&CConfGroupEntry::OnAsyncCall);
    if (m_spRoomInfoExt) m_spRoomInfoExt->BindOnAppInfoUpdate(&CConfGroupEntry::OnAppInfoUpdate);
    if (m_spGroupEventExt) m_spGroupEventExt->BindOnGroupEvent(&CConfGroupEntry::OnGroupEvent);
    if (m_spSidebarAVPanelExt) {
        m_spSidebarAVPanelExt->BindOnGroupSidebarTabChange(&CConfGroupEntry::OnGroupSidebarTabChange);
        m_spSidebarAVPanelExt->BindOnQueryInfoFrameHidden(&CConfGroupEntry::OnQueryInfoFrameHidden);
    }
    if (m_spGroupToolbarExt) m_spGroupToolbarExt->BindOnDymicBtnLocalModeEvt(&CConfGroupEntry::OnDymicBtnLocalModeEvt);
    if (m_spConfigSink) m_spConfigSink->BindOnConfigEvt(&CConfGroupEntry::OnConfigEvt);
    if (m_spPluginAppExt) m_spPluginAppExt->BindOnRunApp(&CConfGroupEntry::OnRunPluginApp);
    if (m_spAppObjectExt) {
        m_spAppObjectExt->BindOnRunApp(&CConfGroupEntry::OnRunApp);
        m_spAppObjectExt->BindOnRunAppEvent(&CConfGroupEntry::OnRunAppEvent);
    }
    if (m_spTimer) m_spTimer->BindOnTimer(&CConfGroupEntry::OnTimer);
    if (m_spSessionCloseExt)
        CoreRegisterExtension(com::IidOf<IAVGSessionExtEvt>(), nullptr, m_spSessionCloseExt->GetUnknown());
    if (m_spRoomInfoExt) CoreRegisterExtension(com::IidOf<IConfRoomInfoExt>(), nullptr, m_spRoomInfoExt->GetUnknown());
    if (m_spGroupEventExt)
        CoreRegisterExtension(com::IidOf<IJMGroupEventExt>(), nullptr, m_spGroupEventExt->GetUnknown());
    AddConfigSink();
}

CConfGroupEntry::~CConfGroupEntry() {
    RemoveConfigSink();
    CloseAudioGuideTip();
    m_eventHelper.RemoveAllListeners();
    m_mapCourseRecordWnd.clear();
    if (m_pDymicTabLogic) {
        if (CJMComPtr<IJMComponent> spComponent = com::QueryTo<IJMComponent>(m_pDymicTabLogic.p()))
            spComponent->Uninitialize();
        m_pDymicTabLogic = nullptr;
    }
    m_spSessionCloseExt.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IAVGSessionExtEvt>(), p->GetUnknown()); });
    m_spRoomInfoExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<IConfRoomInfoExt>(), p->GetUnknown()); });
    m_spGroupEventExt.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IJMGroupEventExt>(), p->GetUnknown()); });
    m_spTimer.Teardown([](auto* p) { JMTimer::EraseTimerCallback(p); });
    m_spConfExt.Teardown();
    m_spPluginAppExt.Teardown();
    m_spAppObjectExt.Teardown();
    m_spSidebarAVPanelExt.Teardown();
    m_spSessionPreCheckExt.Teardown();
    m_spGroupToolbarExt.Teardown();
    m_spChooseWindowSink.Teardown();
    m_spAsync.Teardown();
    m_spConfigSink.Teardown();
    m_mapPendingClose.clear();
}

HRESULT STDMETHODCALLTYPE CConfGroupEntry::Initialize() {
    m_pptSupportType = 0;
    ConfUtil::DocComm::GetPptSupportType(&m_pptSupportType);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfGroupEntry::GetExtension(REFIID point, REFGUID, IJMData*, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    IUnknown* pAnswer = nullptr;
    if (point == com::IidOf<IJMConfExt>())
        pAnswer = m_spConfExt ? m_spConfExt->GetUnknown() : nullptr;
    else if (point == com::IidOf<IGroupPluginAppExt>())
        pAnswer = m_spPluginAppExt ? m_spPluginAppExt->GetUnknown() : nullptr;
    else if (point == com::IidOf<IGroupAppObjectExt>())
        pAnswer = m_spAppObjectExt ? m_spAppObjectExt->GetUnknown() : nullptr;
    else if (point == com::IidOf<IChatFrameSidebarAVPanelExt>())
        pAnswer = m_spSidebarAVPanelExt ? m_spSidebarAVPanelExt->GetUnknown() : nullptr;
    else if (point == com::IidOf<IAVGSessionExtEvt>())
        pAnswer = m_spSessionPreCheckExt ? m_spSessionPreCheckExt->GetUnknown() : nullptr;
    else if (point == com::IidOf<IAppGroupToolbarCtrlEvtExt>())
        pAnswer = m_spGroupToolbarExt ? m_spGroupToolbarExt->GetUnknown() : nullptr;
    if (pAnswer == nullptr) return E_NOINTERFACE;
    pAnswer->AddRef();
    *out = pAnswer;
    return S_OK;
}

// --- starting -----------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfGroupEntry::StartConf(DWORD dwGroupUin, INT eStartType, IJMData* pOptions) {
    const DWORD dwStartType = static_cast<DWORD>(eStartType);
    if (LPCWSTR pszRefusal = ConfStartRefusal::GroupVideoRefusalText(dwGroupUin, nullptr)) {
        ConfStartRefusal::ShowStartRefusedBox(dwGroupUin, kChatGroup, dwStartType, pszRefusal);
        return S_OK;
    }
    if (ConfStartRefusal::IsSiblingAppRunning()) {
        ConfStartRefusal::ShowStartRefusedBox(dwGroupUin, kChatGroup, dwStartType, ConfStartRefusal::kIdGVideoContent);
        return S_OK;
    }

    if (eStartType == ESTART_DOC_SHARE) {
        const HWND hParent = Util::ChatSession::GetChatSessionMainHWnd(dwGroupUin, kChatGroup);
        CJMStringW strFilePath;
        if (!ConfUtil::StartDiscConf(GroupSession(dwGroupUin), hParent, m_pptSupportType, &strFilePath))
            return S_FALSE;
        CJMComPtr<IJMData> spOptions = pOptions != nullptr ? CJMComPtr<IJMData>(pOptions) : Util::Data::NewData();
        if (spOptions) spOptions->SetString("strFilePath", strFilePath.GetString());
        return StartGroupConf(dwGroupUin, ESTART_DOC_SHARE, spOptions);
    }

    if (eStartType == ESTART_SCREEN_SHARE) {
        if (!ConfUtil::ScreenShare::CheckForLowQualityPC(GroupSession(dwGroupUin))) return S_FALSE;
        m_dwChooseUin = dwGroupUin;
        CJMComPtr<ICFChooseWindowMgr> spChooser;
        if (Util::Core::GetService(&spChooser) && spChooser && m_spChooseWindowSink)
            spChooser->Start(kShareModeMonitor, nullptr, nullptr, m_spChooseWindowSink);
        return S_OK;
    }

    return StartGroupConf(dwGroupUin, eStartType, pOptions);
}

HRESULT CConfGroupEntry::OnChooseEvent(INT nFlag, IJMData* pData) {
    if (nFlag == kChooseEventClosed) {
        m_dwChooseUin = 0;
        return S_OK;
    }
    if (nFlag != kChooseEventChosen) return S_OK;
    DWORD dwShareMode = 0;
    if (pData == nullptr || FAILED(pData->GetDWord("eShareMode", &dwShareMode))) return E_FAIL;
    if (dwShareMode != static_cast<DWORD>(kShareModeMonitor)) {
        m_dwChooseUin = 0;
        return S_OK;
    }
    DWORD hChooseMonitor = 0;
    if (FAILED(pData->GetDWord("hChooseMonitor", &hChooseMonitor))) return E_FAIL;
    CJMComPtr<IJMData> spOptions = Util::Data::NewData();
    if (spOptions) {
        spOptions->SetDWord("eShareMode", static_cast<DWORD>(kShareModeMonitor));
        spOptions->SetDWord("hChooseMonitor", hChooseMonitor);
    }
    StartGroupConf(m_dwChooseUin, ESTART_SCREEN_SHARE, spOptions);
    m_dwChooseUin = 0;
    return S_OK;
}

HRESULT CConfGroupEntry::StartGroupConf(DWORD dwGroupUin, INT eStartType, IJMData* pOptions) {
    FOLIO_AVLOG(2, kTag, L"StartGroupConf | dwUin=%lu, eStartType=%d", dwGroupUin, eStartType);
    // The host gives no detail text of a status here.
    const DWORD dwStatus = Util::Contact::GetStatus(Util::Contact::GetSelfUin());
    FOLIO_AVLOG(2, kTag, L"StartDiscConf | wStatus=%u, strDetail=%s", dwStatus, L"");

    if (dwGroupUin == 0) return E_FAIL;
    if (!IsSelfOnline(dwGroupUin, kChatGroup)) return E_FAIL;
    CJMComPtr<IConfService> spService;
    if (!GetConfService(spService) || !spService) return E_FAIL;
    CJMComPtr<IJMData> spOptions = pOptions != nullptr ? CJMComPtr<IJMData>(pOptions) : Util::Data::NewData();
    return spService->StartSession(GroupSession(dwGroupUin), static_cast<DWORD>(eStartType), nullptr, spOptions,
                                   nullptr);
}

HRESULT CConfGroupEntry::StartFileConf(DWORD dwUin, INT nChatType, BSTR bsFilePath) {
    if (nChatType != kChatGroup) return S_FALSE;
    if (HasPendingInvite(dwUin, kSessionGroup)) {
        CJMComPtr<IZKWin> spWin;
        ConfUtil::GetChatFrameWin(dwUin, kChatGroup, &spWin);
        Util::Misc::MessageBoxW(spWin, LoadPluginString(kIdFileEntryOtherFolio).GetString(),
                                LoadPluginString(kIdFrameTip).GetString(), MB_ICONINFORMATION);
        return S_FALSE;
    }
    if (!CheckCanStartFileShare(dwUin, kSessionGroup)) return S_OK;
    CJMComPtr<IJMData> spOptions = Util::Data::NewData();
    if (spOptions) spOptions->SetString("strFilePath", bsFilePath != nullptr ? bsFilePath : L"");
    return StartGroupConf(dwUin, ESTART_DOC_SHARE, spOptions);
}

HRESULT STDMETHODCALLTYPE CConfGroupEntry::CloseConf(DWORD dwGroupUin, INT nReason, INT nStatus) {
    CJMComPtr<IConfService> spService;
    if (!GetConfService(spService) || !spService) return E_FAIL;
    return spService->CloseSession(GroupSession(dwGroupUin), nReason, static_cast<DWORD>(nStatus));
}

// --- who may start ------------------------------------------------------------------------

BOOL CConfGroupEntry::ReadOwnMemberState(DWORD dwGroupUin, BOOL& bSelfAdmin, BOOL& bSelfCreator,
                                         DWORD& dwMeTimeStamp, BOOL* pbAllBanning, INT* pnReason) {
    CJMComPtr<GroupMgr> spGroupMgr;
    if (!Util::Core::GetService(&spGroupMgr) || !spGroupMgr) {
        *pnReason = kReasonNoGroupMgr;
        return FALSE;
    }
    CJMComPtr<IJMGroup> spGroup;
    if (FAILED(spGroupMgr->GetGroup(dwGroupUin, &spGroup)) || !spGroup) {
        *pnReason = kReasonNoGroup;
        return FALSE;
    }
    const DWORD dwSelf = Util::Contact::GetSelfUin();
    spGroup->IsAdmin(dwSelf, &bSelfAdmin);
    spGroup->IsCreator(dwSelf, &bSelfCreator);
    CJMComPtr<GroupBanMgr> spBanMgr;
    if (!Util::Core::GetService(&spBanMgr) || !spBanMgr) {
        *pnReason = kReasonNoBanMgr;
        return FALSE;
    }
    spBanMgr->GetMemberBanTimeStamp(dwGroupUin, dwSelf, &dwMeTimeStamp);
    if (pbAllBanning != nullptr) spBanMgr->GetAllBanning(dwGroupUin, pbAllBanning);
    return TRUE;
}

BOOL STDMETHODCALLTYPE CConfGroupEntry::CanStart(DWORD dwGroupUin, INT* pnReason) {
    INT nReason = 0;
    BOOL bRet = TRUE;
    BOOL bSelfAdmin = FALSE, bSelfCreator = FALSE;
    DWORD dwMeTimeStamp = 0;
    if (!ReadOwnMemberState(dwGroupUin, bSelfAdmin, bSelfCreator, dwMeTimeStamp, nullptr, &nReason)) {
        bRet = FALSE;
    } else if (dwMeTimeStamp != 0) {
        nReason = bSelfAdmin ? kReasonBannedAdmin : kReasonBanned;
        bRet = FALSE;
    }
    if (pnReason != nullptr) *pnReason = nReason;
    FOLIO_AVLOG(2, kTag,
                L"[CConfGroupEntry::CanStart]bRet[%d],dwRetCode[%lu] bAllBanning[%d] bSelfAdmin[%d] bSelfCreator[%d] "
                L"dwMeTimeStamp[%lu]",
                bRet, static_cast<DWORD>(nReason), 0, bSelfAdmin, bSelfCreator, dwMeTimeStamp);
    return bRet;
}

BOOL CConfGroupEntry::IsAllBanningForSelf(DWORD dwGroupUin) {
    BOOL bSelfAdmin = FALSE, bSelfCreator = FALSE, bAllBanning = FALSE;
    DWORD dwMeTimeStamp = 0;
    INT nReason = 0;
    if (!ReadOwnMemberState(dwGroupUin, bSelfAdmin, bSelfCreator, dwMeTimeStamp, &bAllBanning, &nReason)) return FALSE;
    return bAllBanning && !bSelfAdmin && !bSelfCreator ? TRUE : FALSE;
}

BOOL CConfGroupEntry::IsSelfBanned(DWORD dwGroupUin) {
    BOOL bSelfAdmin = FALSE, bSelfCreator = FALSE, bAllBanning = FALSE;
    DWORD dwMeTimeStamp = 0;
    INT nReason = 0;
    if (!ReadOwnMemberState(dwGroupUin, bSelfAdmin, bSelfCreator, dwMeTimeStamp, &bAllBanning, &nReason)) return FALSE;
    if (bAllBanning && !bSelfAdmin && !bSelfCreator) return TRUE;
    return dwMeTimeStamp != 0 ? TRUE : FALSE;
}
