#include "entries/discussion/ConfDiscEntry.h"

#include <vector>

#include "ConfLogicEvents.h"
#include "ConfSessionID.h"
#include "ConfStartType.h"
#include "IAVGSessionExtEvt.h"
#include "IConfService.h"
#include "base/ConfHelpers.h"
#include "base/ConfUtil.h"
#include "base/ConfUtilFiles.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/SelfReference.h"
#include "calyx/ChatTip.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/ContactUtil.h"
#include "keelson/DataReport.h"
#include "signalling/DiscFlagMgr.h"
#include "signalling/MultiAVReport.h"
#include "tiller/ChatSession.h"
#include "vovido/ChatFrameExt.h"
#include "vovido/ChatFrameExtMatch.h"
#include "vovido/MessageBox.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfDiscEntry";

// The points the entry answers beside the menu's.
FOLIO_DEFINE_GUID(kPointTopToolbar1, "{8C2B6918-4AB2-40DA-957C-1AFCE098DE65}");
FOLIO_DEFINE_GUID(kPointTopToolbar2, "{62827D71-6161-4C2A-8DD2-BFF8898290AB}");
FOLIO_DEFINE_GUID(kPointTopToolbar3, "{B1128658-3171-42D7-A829-544280346C1B}");
FOLIO_DEFINE_GUID(kPointMemberMenu, "{0E180D0C-BF92-46AA-B8AE-2463F66610F5}");
FOLIO_DEFINE_GUID(kPointPostLogin, "{2796694A-6608-4642-901E-2A99BA575067}");

// The top-toolbar items.
FOLIO_DEFINE_GUID(kItemAudio, "{1BC3F4F6-05A0-48A1-90E8-7B5469297476}");
FOLIO_DEFINE_GUID(kItemVideo, "{C94B4E0B-ECD3-473D-AFEE-E5D7241C2740}");

// The chat-frame events the entry listens to, in the order of its match data.
constexpr INT kChatFrameEvents[] = {15, 58, 16, 14, 61, 65};

constexpr DWORD kRealTimeTopToolbar = 0x80085F8;
constexpr LPCWSTR kReportAudioClick = L"0X8003D5D";
constexpr LPCWSTR kReportVideoClick = L"0X8003D60";
constexpr LPCWSTR kReportFileEntry = L"0X8004E4C";

constexpr DWORD kEventLeaveDiscuss = 104;
constexpr DWORD kEventHrMembers = 102;
constexpr LONG kReasonUserAction = 1000;
constexpr DWORD kCloseStatusLeftDiscussion = 3;

tagConfSessionID DiscSession(DWORD dwDiscUin) { return tagConfSessionID(dwDiscUin, kSessionDiscuss); }

BOOL IsNewConference(DWORD dwDiscUin) {
    CJMComPtr<IConfService> spService;
    if (!QueryConfService(spService) || !spService) return TRUE;
    CJMComPtr<IConfRoomInfo> spRoom;
    if (FAILED(spService->FindRoomInfo(dwDiscUin, kSessionDiscuss, &spRoom)) || !spRoom) return TRUE;
    DWORD dwAppType = 0;
    spRoom->get_AppType(&dwAppType);
    if (dwAppType == 0) return TRUE;
    DWORD dwUserCount = 0;
    spRoom->get_UserCount(&dwUserCount);
    return dwAppType == 1 && dwUserCount == 0 ? TRUE : FALSE;
}

}  // namespace

CConfDiscEntry::CConfDiscEntry() {
    if (m_spTopToolbarExt) {
        m_spTopToolbarExt->BindGetProperties(&CConfDiscEntry::OnTopToolbarGetProperties);
        m_spTopToolbarExt->BindOnEvent(&CConfDiscEntry::OnTopToolbarEvent);
    }
    if (m_spMemberMenuExt) {
        m_spMemberMenuExt->BindGetProperties(&CConfDiscEntry::OnMemberMenuGetProperties);
        m_spMemberMenuExt->BindOnEvent(&CConfDiscEntry::OnMemberMenuEvent);
    }
    if (m_spRoomInfoExt) m_spRoomInfoExt->BindOnAppInfoUpdate(&CConfDiscEntry::OnAppInfoUpdate);
    if (m_spChatFrameExt) m_spChatFrameExt->BindOnEvent(&CConfDiscEntry::OnChatFrameEvent);
    if (m_spSidebarExt)
        m_spSidebarExt->BindQueryOtherDisUIShowAddMemBtnEdu(&CConfDiscEntry::QueryOtherDisUIShowAddMemBtnEdu);
    if (m_spTimer) m_spTimer->BindOnTimer(&CConfDiscEntry::OnTimer);
    if (m_spHrTimer) m_spHrTimer->BindOnTimer(&CConfDiscEntry::OnHrTimer);
    if (m_spPostLoginExt) m_spPostLoginExt->BindOnFinalLoginOK(&CConfDiscEntry::OnFinalLoginOK);
    if (m_spMemChangeExt) {
        m_spMemChangeExt->BindOnAddMems(&CConfDiscEntry::OnAddMems);
        m_spMemChangeExt->BindOnAddOneMem(&CConfDiscEntry::OnAddOneMem);
        m_spMemChangeExt->BindOnOneMemExit(&CConfDiscEntry::OnOneMemExit);
    }
    if (m_spDiscussEventExt) {
        m_spDiscussEventExt->BindOnDiscussEvent(&CConfDiscEntry::OnDiscussEvent);
        m_spDiscussEventExt->BindOnPreexitDiscuss(&CConfDiscEntry::OnPreexitDiscuss);
        m_spDiscussEventExt->BindOnGetDiscussHandle(&CConfDiscEntry::OnGetDiscussHandle);
    }
    if (m_spConfExt) {
        m_spConfExt->BindIsSupportConfFile(&CConfDiscEntry::IsSupportConfFile);
        m_spConfExt->BindStartFileConf(&CConfDiscEntry::StartFileConf);
    }
    if (m_spSessionExt) m_spSessionExt->BindOnSessionEvt(&CConfDiscEntry::OnSessionEvt);
    if (m_spDiscussHandle) {
        m_spDiscussHandle->BindGetSelectContactCtrlInfo(&CConfDiscEntry::GetSelectContactCtrlInfo);
        m_spDiscussHandle->BindUpLoadDiscMember(&CConfDiscEntry::UpLoadDiscMember);
        m_spDiscussHandle->BindUpdateDiscMemberName(&CConfDiscEntry::UpdateDiscMemberName);
    }

    if (m_spRoomInfoExt) CoreRegisterExtension(com::IidOf<IConfRoomInfoExt>(), nullptr, m_spRoomInfoExt->GetUnknown());
    if (m_spChatFrameExt) {
        CJMComPtr<IJMData> spMatch;
        ChatFrameExtMatch::MakeCfgData(kChatFrameEvents, &spMatch);
        CoreRegisterExtension(com::IidOf<IYKChatFrameExt>(), spMatch, m_spChatFrameExt->GetUnknown());
    }
    if (m_spSidebarExt)
        CoreRegisterExtension(com::IidOf<IJMDiscussSidebarExt>(), nullptr, m_spSidebarExt->GetUnknown());
    if (m_spMemChangeExt)
        CoreRegisterExtension(com::IidOf<IJMDiscussMemChangeExt>(), nullptr, m_spMemChangeExt->GetUnknown());
    if (m_spSessionExt) CoreRegisterExtension(com::IidOf<IAVGSessionExtEvt>(), nullptr, m_spSessionExt->GetUnknown());

    m_dropMenu.SetSessionType(kSessionDiscuss);
    m_dropMenu.GetReportIds() = {L"0X8004E4E", L"0X8004E50", L"0X8006E92", L"0X8004E4B", L"0X8003D5C"};
}

CConfDiscEntry::~CConfDiscEntry() {
    m_spDiscussHandle.Teardown();
    m_spRoomInfoExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<IConfRoomInfoExt>(), p->GetUnknown()); });
    m_spPostLoginExt.Teardown();
    m_spChatFrameExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<IYKChatFrameExt>(), p->GetUnknown()); });
    m_spTimer.Teardown([](auto* p) { JMTimer::EraseTimerCallback(p); });
    m_spHrTimer.Teardown([](auto* p) { JMTimer::EraseTimerCallback(p); });
    m_spSidebarExt.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IJMDiscussSidebarExt>(), p->GetUnknown()); });
    m_spMemChangeExt.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IJMDiscussMemChangeExt>(), p->GetUnknown()); });
    m_spDiscussEventExt.Teardown();
    m_spSessionExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<IAVGSessionExtEvt>(), p->GetUnknown()); });
    m_dropMenu.Uninit();
    m_listenerHelper.RemoveAllListeners();
    m_spTopToolbarExt.Teardown();
    m_spMemberMenuExt.Teardown();
    m_spConfExt.Teardown();
}

HRESULT STDMETHODCALLTYPE CConfDiscEntry::Initialize() {
    ConfUtil::DocComm::GetPptSupportType(&m_pptSupportType);
    FOLIO_AVLOG(2, kTag, L"OnDiscTopToolbarGetProperties | m_pptSupportType=%ld", m_pptSupportType);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfDiscEntry::Uninitialize() {
    m_dropMenu.Uninit();
    JMTimer::EraseTimerCallback(m_spTimer);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfDiscEntry::GetExtension(REFIID point, REFGUID, IJMData*, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (m_dropMenu.GetExtension(point, out)) return S_OK;
    IUnknown* pAnswer = nullptr;
    if (point == kPointTopToolbar1 || point == kPointTopToolbar2 || point == kPointTopToolbar3)
        pAnswer = m_spTopToolbarExt ? m_spTopToolbarExt->GetUnknown() : nullptr;
    else if (point == kPointMemberMenu)
        pAnswer = m_spMemberMenuExt ? m_spMemberMenuExt->GetUnknown() : nullptr;
    else if (point == com::IidOf<IJMDiscussEventExt>())
        pAnswer = m_spDiscussEventExt ? m_spDiscussEventExt->GetUnknown() : nullptr;
    else if (point == com::IidOf<IJMConfExt>())
        pAnswer = m_spConfExt ? m_spConfExt->GetUnknown() : nullptr;
    else if (point == kPointPostLogin)
        pAnswer = m_spPostLoginExt ? m_spPostLoginExt->GetUnknown() : nullptr;
    if (pAnswer == nullptr) return E_NOINTERFACE;
    pAnswer->AddRef();
    *out = pAnswer;
    return S_OK;
}

// --- starting -----------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfDiscEntry::StartDiscConf(DWORD dwDiscussUin, DWORD eStartType, IJMData* pData) {
    return OnConfActionSelect(dwDiscussUin, static_cast<INT>(eStartType), pData);
}

HRESULT CConfDiscEntry::OnConfActionSelect(DWORD dwDiscUin, INT eStartType, IJMData* pData) {
    FOLIO_AVLOG(2, kTag, L"OnConfActionSelect, dwDiscUin[%lu], eStartType[%d]", dwDiscUin, eStartType);
    const BOOL bNew = IsNewConference(dwDiscUin);
    const BOOL bAudio =
        eStartType == ESTART_AUDIO || eStartType == ESTART_VISITOR || eStartType == ESTART_AUDIO_MAINPANEL ? TRUE : FALSE;
    if (bNew) MultiAVReport::ReportStep(1, MultiAVStep_Click, bAudio, kMultiAVChatDiscuss, 0, nullptr, nullptr);

    // The host gives no detail text of a status here.
    const DWORD dwStatus = Util::Contact::GetStatus(Util::Contact::GetSelfUin());
    FOLIO_AVLOG(2, kTag, L"OnConfActionSelect, wStatus[%u], strDetail[%s]", dwStatus, L"");

    if (dwDiscUin == 0) return E_FAIL;
    if (!IsSelfOnline(dwDiscUin, kChatDiscuss)) {
        MultiAVReport::ReportStep(bNew, MultiAVStep_PreCheckFailed, bAudio, kMultiAVChatDiscuss, 1, nullptr, nullptr);
        return E_FAIL;
    }
    if (!ConfUtil::Discuss::IsDiscussAvailable(dwDiscUin)) {
        const CJMStringW strTip = LoadPluginString(L"Conference_Tips_DiscExpiredOrNotExist");
        Util::Calyx::WriteBlueTipEx(dwDiscUin, kChatDiscuss, strTip.GetString(), 2, 5000, L"", GUID_NULL, 1);
        FOLIO_AVLOG(2, kTag, L"OnConfActionSelect, Disc no Exist, dwDiscUin[%lu], %s", dwDiscUin, strTip.GetString());
        MultiAVReport::ReportStep(bNew, MultiAVStep_PreCheckFailed, bAudio, kMultiAVChatDiscuss, 2, nullptr, nullptr);
        return E_FAIL;
    }
    CJMComPtr<IConfService> spService;
    if (!GetConfService(spService) || !spService) return E_FAIL;
    CJMComPtr<IJMData> spData = pData != nullptr ? CJMComPtr<IJMData>(pData) : Util::Data::NewData();
    return spService->StartSession(DiscSession(dwDiscUin), static_cast<DWORD>(eStartType), nullptr, spData, nullptr);
}

// --- the top toolbar ----------------------------------------------------------------------

HRESULT CConfDiscEntry::OnTopToolbarGetProperties(REFGUID guidItem, BSTR, IJMData* pQuery, IJMData** ppOut) {
    if (pQuery == nullptr || ppOut == nullptr) return E_INVALIDARG;
    *ppOut = nullptr;
    CJMComPtr<IJMData> spOut = Util::Data::NewData();
    if (!spOut) return E_FAIL;
    DWORD dwUin = 0;
    pQuery->GetDWord("dwUin", &dwUin);
    if (guidItem == kItemAudio) {
        spOut->SetString("text", LoadPluginString(L"Conference_TopToolbar_Text_MultiAudio4").GetString());
        spOut->SetString("texture", ConfUtil::MakeResPath(L"disc_topbar_audio.png").GetString());
        spOut->SetBool("enable", IsSelfAVUserInState(dwUin, kSessionDiscuss) ? FALSE : TRUE);
    } else if (guidItem == kItemVideo) {
        spOut->SetString("text", LoadPluginString(L"Conference_TopToolbar_Text_MultiVideo4").GetString());
        spOut->SetString("texture", ConfUtil::MakeResPath(L"disc_topbar_video.png").GetString());
        spOut->SetBool("enable", TRUE);
    } else {
        return E_FAIL;
    }
    *ppOut = spOut.Detach();
    return S_OK;
}

HRESULT CConfDiscEntry::OnTopToolbarEvent(REFGUID guidItem, LONG nEvent, IJMData*, IJMData* pQuery) {
    if (nEvent != 0) return S_OK;
    DWORD dwUin = 0;
    if (pQuery != nullptr) pQuery->GetDWord("dwUin", &dwUin);
    if (guidItem == kItemAudio) {
        Util::DataReport2::RealTimeReport(kRealTimeTopToolbar, 0, L"", L"");
        Util::Core::SendReport(kReportAudioClick);
        return OnConfActionSelect(dwUin, ESTART_AUDIO, nullptr);
    }
    if (guidItem == kItemVideo) {
        Util::DataReport2::RealTimeReport(kRealTimeTopToolbar, 1, L"", L"");
        Util::Core::SendReport(kReportVideoClick);
        return OnConfActionSelect(dwUin, ESTART_VIDEO, nullptr);
    }
    return S_OK;
}

// --- the room and the members ---------------------------------------------------------------

HRESULT CConfDiscEntry::OnAppInfoUpdate(tagConfSessionID sessionID, IConfRoomInfo* pRoomInfo) {
    if (sessionID.GetChatType() != kChatDiscuss) return S_FALSE;
    if (pRoomInfo == nullptr) return E_INVALIDARG;
    UpdateDiscussConfToolbarItems(sessionID.dwUin);
    return S_OK;
}

void CConfDiscEntry::CallWithMember(DWORD dwDiscId, LONG nEvent, DWORD dwUin) {
    CJMComPtr<IConfService> spService;
    if (!QueryConfService(spService) || !spService) return;
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    if (!spData) return;
    spData->SetUInt64("ul64UserUin", static_cast<ULONGLONG>(dwUin));
    spService->Call(dwDiscId, kSessionDiscuss, nEvent, spData, FALSE);
}

HRESULT CConfDiscEntry::OnMembersAdded(DWORD dwDiscId, DWORD dwCmdUin, IJMArray* pArrayUin) {
    const DWORD dwSelf = Util::Contact::GetSelfUin();
    if (dwCmdUin == dwSelf) {
        CJMComPtr<IConfService> spService;
        if (QueryConfService(spService) && spService) spService->InviteSessionUsers(DiscSession(dwDiscId), pArrayUin);
    }
    DWORD dwCount = 0;
    pArrayUin->GetCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        DWORD dwUin = 0;
        if (FAILED(pArrayUin->GetDWord(i, &dwUin)) || dwUin == dwSelf) continue;
        CallWithMember(dwDiscId, Evt_OnUserUin83, dwUin);
    }
    return S_OK;
}

HRESULT CConfDiscEntry::OnAddMems(DWORD dwDiscId, DWORD dwCmdUin, IJMArray* pArrayUin) {
    FOLIO_AVLOG(2, kTag, L"OnAddMems | dwDiscId=%lu, dwCmdUin=%lu, pArrayUin=%p", dwDiscId, dwCmdUin,
                static_cast<void*>(pArrayUin));
    if (dwDiscId == 0 || dwCmdUin == 0 || pArrayUin == nullptr) return E_INVALIDARG;
    return OnMembersAdded(dwDiscId, dwCmdUin, pArrayUin);
}

HRESULT CConfDiscEntry::OnAddOneMem(DWORD dwDiscId, DWORD dwCmdUin, DWORD dwUin) {
    FOLIO_AVLOG(2, kTag, L"OnAddOneMem | dwDiscId=%lu, dwCmdUin=%lu, dwUin=%lu", dwDiscId, dwCmdUin, dwUin);
    CJMComPtr<IJMArray> spArray;
    if (!Util::Data::CreateJMArray(&spArray) || !spArray) return S_OK;
    spArray->AddDWord(dwUin);
    return OnMembersAdded(dwDiscId, dwCmdUin, spArray);
}

HRESULT CConfDiscEntry::OnOneMemExit(DWORD dwDiscId, DWORD dwUin) {
    FOLIO_AVLOG(2, kTag, L"OnOneMemExit | dwDiscId=%lu, dwUin=%lu", dwDiscId, dwUin);
    if (dwUin != Util::Contact::GetSelfUin()) CallWithMember(dwDiscId, Evt_StopCurrentShare, dwUin);
    return S_OK;
}

// --- leaving the discussion -----------------------------------------------------------------

HRESULT CConfDiscEntry::OnDiscussEvent(DWORD dwEvent, DWORD, DWORD dwDiscussUin, DWORD, DWORD) {
    if (dwEvent == kEventLeaveDiscuss) {
        FOLIO_AVLOG(2, kTag, L"OnDiscussEvent | EVENT_LEAVE_DISCUSS | dwDiscID=%lu", dwDiscussUin);
        CJMComPtr<IConfService> spService;
        if (QueryConfService(spService) && spService) {
            spService->CloseSession(DiscSession(dwDiscussUin), kReasonUserAction, kCloseStatusLeftDiscussion);
            spService->RemoveRoomInfo(dwDiscussUin, kSessionDiscuss, nullptr);
        }
        Msg::ClearMsg(dwDiscussUin, L"discuss", L"ConfInvite");
    } else if (dwEvent == kEventHrMembers && ConfUtil::Discuss::IsHrDiscuss(dwDiscussUin)) {
        if (CDiscFlagMgr* pFlagMgr = CDiscFlagMgr::GetInstance())
            pFlagMgr->PrepareHrDiscMembers(dwDiscussUin, nullptr, nullptr, nullptr);
    }
    return S_OK;
}

HRESULT CConfDiscEntry::OnPreexitDiscuss(DWORD dwGroupId, DWORD dwDiscussUin, IJMData* pData) {
    if (dwDiscussUin == 0 || pData == nullptr) return E_INVALIDARG;
    FOLIO_AVLOG(2, kTag, L"OnPreexitDiscuss | dwGroupId=%lu, dwDiscussId=%lu", dwGroupId, dwDiscussUin);
    CJMComPtr<IConfService> spService;
    if (!GetConfService(spService) || !spService) return E_FAIL;
    BOOL bRunning = FALSE;
    spService->IsSessionRunning(dwDiscussUin, kSessionDiscuss, &bRunning);
    BOOL bCancel = FALSE;
    if (bRunning) {
        // The box runs a nested loop: the host may release the entry meanwhile.
        CJMComPtr<IJMData> spData(pData);
        Folio::CSelfReference selfRef(static_cast<IConfDiscEntry*>(this));
        const INT nAnswer =
            Util::Misc::MessageBoxW(nullptr, LoadPluginString(L"Conference_MsgBox_ExitConfDiscuss").GetString(),
                                    LoadPluginString(L"Conference_Tips_InfoTitle").GetString(), MB_OKCANCEL | MB_ICONINFORMATION);
        bCancel = nAnswer != IDOK ? TRUE : FALSE;
        if (selfRef.ReleaseWasLast()) {
            FOLIO_AVLOG(2, L"Calyx|ConfDiscEntry", L"*** OnPreexitDiscuss | uRefCnt == 0");
            spData->SetBool("bCancel", bCancel);
            return S_OK;
        }
    }
    pData->SetBool("bCancel", bCancel);
    return S_OK;
}

// --- the file entry ---------------------------------------------------------------------------

HRESULT CConfDiscEntry::IsSupportConfFile(BSTR, BOOL* pbSupport) {
    if (pbSupport != nullptr) *pbSupport = FALSE;
    return S_OK;
}

HRESULT CConfDiscEntry::StartFileConf(DWORD dwUin, INT nChatType, BSTR bsFilePath) {
    if (nChatType != kChatDiscuss) return S_FALSE;
    Util::Core::SendReport(kReportFileEntry);
    DWORD dwAppType = 0, dwShareType = 0;
    ConfUtil::GetRoomAppAndShareType(dwUin, kSessionDiscuss, &dwAppType, &dwShareType);
    if (!IsShareRunningInSession(dwUin, kSessionDiscuss, nullptr) && dwAppType == 3) {
        CJMComPtr<IZKWin> spWin;
        ConfUtil::GetChatFrameWin(dwUin, kChatDiscuss, &spWin);
        Util::Misc::MessageBoxW(spWin,
                                LoadPluginString(dwShareType == 3 ? L"Conference_ErrorTips_FileEntry_OtherFolio"
                                                                  : L"Conference_ErrorTips_FileEntry_OtherScreenShare")
                                    .GetString(),
                                LoadPluginString(L"AV_Frame_Tip").GetString(), MB_ICONINFORMATION);
        return S_OK;
    }
    if (!CheckCanStartFileShare(dwUin, kSessionDiscuss)) return S_OK;
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    if (spData) spData->SetString("strFilePath", bsFilePath != nullptr ? bsFilePath : L"");
    return m_dropMenu.ShareDoc(dwUin, spData);
}

// --- login and session events ---------------------------------------------------------------

HRESULT CConfDiscEntry::OnFinalLoginOK(BOOL bFirstLogin) {
    FOLIO_AVLOG(2, kTag, L"OnFinalLoginOK | bFirstLogin=%ld", static_cast<LONG>(bFirstLogin));
    if (!bFirstLogin) return S_OK;
    BOOL bFlag = FALSE, bAudio = FALSE, bDiscuss = FALSE, bInvoker = FALSE;
    DWORD dwTargetUin = 0, dwTime = 0;
    GetMultiAVSessionFlag(&bFlag, &bAudio, &dwTargetUin, &bDiscuss, &dwTime, &bInvoker);
    FOLIO_AVLOG(2, kTag,
                L"CConfDiscEntry OnFinalLoginOK GetMultiAVSessionFlag:bFlag(%d),bAudio(%d),dwTargetUin(%u),dwTime(%u),"
                L"bDicuss(%d),bInvoker(%d)",
                bFlag, bAudio, dwTargetUin, dwTime, bDiscuss, bInvoker);
    if (!bFlag) return S_OK;
    CJMStringW strTarget;
    strTarget.Format(L"%lu", dwTargetUin);
    MultiAVReport::ReportStep(bInvoker, MultiAVStep_Crashed, bAudio, bDiscuss ? kMultiAVChatDiscuss : kMultiAVChatGroup,
                              dwTime, strTarget.GetString(), nullptr);
    ClearMultiAVSessionFlag();
    return S_OK;
}

HRESULT CConfDiscEntry::OnSessionEvt(INT nEvt, IJMData* pEvtInfo) {
    if (nEvt == 0 || pEvtInfo == nullptr) return E_INVALIDARG;
    DWORD dwUin = 0;
    if (!SessionExtEvt::ReadSessionOfType(pEvtInfo, kSessionDiscuss, dwUin)) return S_FALSE;
    if (nEvt == SessionExtEvt::SEE_SessionClose) {
        m_dwTipDiscUin = dwUin;
        JMTimer::EraseTimerCallback(m_spTimer, kSettingTipTimerId);
        JMTimer::SetTimeout(kSettingTipAfterMs, m_spTimer, kSettingTipTimerId);
        m_exitConfDisc.OnSessionClosed(dwUin, static_cast<INT>(kSessionDiscuss), pEvtInfo);
    }
    return S_OK;
}

HRESULT CConfDiscEntry::OnTimer(DWORD dwTimerId) {
    if (dwTimerId == kSettingTipTimerId) PopupSettingTip();
    return S_OK;
}

void CConfDiscEntry::PopupSettingTip() { PopupChatSettingTip(m_dwTipDiscUin, kChatDiscuss); }
