#include "window/meeting/ConfGroupAndDiscussChangKongLogic.h"

#include <utility>

#include "ConfLogic.h"
#include "ConfWindowCtrl.h"
#include "ZKElementHelper.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/FmtString.h"
#include "keelson/ContactUtil.h"
#include "keelson/GroupUtil.h"
#include "vovido/BubbleTip.h"
#include "win/WinTypes.h"
#include "window/meeting/ChangkongPackets.h"
#include "window/meeting/ChangkongTexts.h"

namespace {

constexpr int kLogLevel = 2;
constexpr LPCWSTR kAVTag = L"Calyx";

constexpr LPCWSTR kVolumnCtrlName = L"VolumnCtrl";
constexpr DWORD kMicDevice = 1;
constexpr WORD kDevStateClosed = 1;
constexpr WORD kDevStateUnusable = 2;
constexpr WORD kDevStateIgnored = 3;
constexpr DWORD kEvtVolumeFirst = 0x10001;
constexpr DWORD kEvtVolumeLast = 0x10006;
constexpr DWORD kEvtMicStateChanged = 0x10005;

constexpr ULONG kTipNameWidth = 60;
constexpr LONG kTipLeftOffset = 10;


}  // namespace

ConfGroupAndDiscussChangKongLogic::ConfGroupAndDiscussChangKongLogic() {
    m_spEmbedCallback->BindOnEmbedChnReply(&ConfGroupAndDiscussChangKongLogic::OnEmbedChnReply);
    m_spPushSink->BindOnEmbedChnS2CPush(&ConfGroupAndDiscussChangKongLogic::OnEmbedChnS2CPush);
    m_spAdminCallback->BindOnModifyGAdmin(&ConfGroupAndDiscussChangKongLogic::OnModifyGAdmin);
    m_spNoisyReportCallback->BindOnReportState(&ConfGroupAndDiscussChangKongLogic::OnNotifySelfMicNoisyCallback);
    m_spNoisySink->BindOnS2CMicNoisy(&ConfGroupAndDiscussChangKongLogic::OnS2CMicNoisy);
    m_spTimer->BindOnTimer(&ConfGroupAndDiscussChangKongLogic::OnTimerCallback);
    InitChangkongConfig();
}

ConfGroupAndDiscussChangKongLogic::~ConfGroupAndDiscussChangKongLogic() {
    m_taskFactory.RevokeAll();
    m_spTimer.Teardown([](auto* cb) { JMTimer::EraseTimerCallback(cb); });
    m_spEmbedCallback.Teardown();
    m_spPushSink.Teardown();
    m_spAdminCallback.Teardown();
    m_spNoisyReportCallback.Teardown();
    m_spNoisySink.Teardown();
    m_eventBinder.RemoveAllListeners();
    m_sinks.UnadviseAll();
    m_spSession = nullptr;
}

// --- the interface ------------------------------------------------------------------------

HRESULT ConfGroupAndDiscussChangKongLogic::InitNodeMgr(DWORD dwUin, IConfSession* pSession) {
    m_dwUin = dwUin;
    if (pSession != m_spSession.p()) m_spSession = pSession;
    return S_OK;
}

HRESULT ConfGroupAndDiscussChangKongLogic::GetRoomMicState(BYTE* pcMicOff) {
    if (pcMicOff == nullptr) return E_FAIL;
    CJMComPtr<IAVGRoomSession> spRoom;
    if (FAILED(GetAVSession(&spRoom))) return E_FAIL;
    BYTE cMicOff = *pcMicOff;
    if (FAILED(spRoom->GetRoomMicState(&cMicOff))) return E_FAIL;
    *pcMicOff = cMicOff;
    return S_OK;
}

HRESULT ConfGroupAndDiscussChangKongLogic::SetSelfMicOff(BYTE cMicOff) {
    const BOOL bOpen = cMicOff == 0 ? TRUE : FALSE;
    ChangeLocalMicState(bOpen, 0);
    NotifyServerLocalMicStateChange(bOpen);
    CJMComPtr<IAVGLocalAudioDevice> spDevice;
    if (GetAudioDevice(&spDevice)) spDevice->SetNoisyCheckLevel(m_noisyRule.Config().dwCheckLevel);
    return S_OK;
}

HRESULT ConfGroupAndDiscussChangKongLogic::SetIsGroup(BOOL bGroup) {
    m_bDiscuss = bGroup ? FALSE : TRUE;
    return S_OK;
}

HRESULT ConfGroupAndDiscussChangKongLogic::AdviseChangkongEvent(IConfGroupAndDiscussChangKongLogicEvent* pSink) {
    return m_sinks.Advise(pSink) ? S_OK : E_INVALIDARG;
}

HRESULT ConfGroupAndDiscussChangKongLogic::UnadviseChangkongEvent(IConfGroupAndDiscussChangKongLogicEvent* pSink) {
    return m_sinks.Unadvise(pSink) ? S_OK : S_FALSE;
}

HRESULT ConfGroupAndDiscussChangKongLogic::NotifyServerDiscussOwnerChangeSomeoneMic(ULONGLONG u64Uin, BOOL bEnable) {
    FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"NotifyServerDiscussOwnerChangeSomeoneMic"), L"dwUin=%llu, bEnable=%d", u64Uin,
              bEnable);
    CJMCommPack pack;
    PackSetMicByAdmin(pack, u64Uin, bEnable);
    return SendChangkongCmd(EmbedChn_SetMicByAdmin, pack) ? S_OK : S_FALSE;
}

HRESULT ConfGroupAndDiscussChangKongLogic::NotifyServerDiscussOwnerChangeRoomMicState(BOOL bEnable) {
    FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"NotifyServerDiscussOwnerChangeRoomMicState"), L"bEnable=%d", bEnable);
    CJMCommPack pack;
    PackSetMeetingMode(pack, bEnable);
    return SendChangkongCmd(EmbedChn_SetMeetingMode, pack) ? S_OK : S_FALSE;
}

HRESULT ConfGroupAndDiscussChangKongLogic::SendServerIAmGroupAdmin() {
    FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"SendServerIAmGroupAdmin"), L"m_bNotifySelfGroupAdmin=%d",
              m_bNotifySelfGroupAdmin);
    if (m_bNotifySelfGroupAdmin) return S_OK;
    CJMComPtr<IAVGRoomSession> spRoom;
    if (FAILED(GetAVSession(&spRoom))) return E_FAIL;
    const ULONGLONG u64Self = Util::Contact::GetSelfUin();
    if (!spRoom->SetGroupAdmin(u64Self, 1, m_spAdminCallback.p())) return E_FAIL;
    m_bNotifySelfGroupAdmin = TRUE;
    return S_OK;
}

HRESULT ConfGroupAndDiscussChangKongLogic::NotifyServerLocalMicStateChange(BOOL bEnable) {
    const LONG nState = bEnable ? 1 : 0;
    FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"NotifyServerLocalMicStateChange"), L"bEnable=%d, m_nPreMicStateOpen=%d", nState,
              m_nPreMicStateOpen);
    if (nState == m_nPreMicStateOpen) return S_OK;
    CJMCommPack pack;
    PackNotifyLocalMicState(pack, bEnable);
    // Recorded only once it went out, so that a state that could not be sent is sent later.
    if (!SendChangkongCmd(EmbedChn_NotifyLocalMicState, pack)) return S_FALSE;
    m_nPreMicStateOpen = nState;
    return S_OK;
}

HRESULT ConfGroupAndDiscussChangKongLogic::RefreshRoomMicState() {
    BYTE cMicOff = 0;
    if (FAILED(GetRoomMicState(&cMicOff))) {
        FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"RefreshRoomMicState"), L" Get MicState failed");
        return S_OK;
    }
    FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"RefreshRoomMicState"), L"cMicOff=%d", cMicOff);
    if (cMicOff == 1 || !IsMicDeviceEnable()) {
        SetSelfMicOff(1);
        m_sinks.Raise(&IConfGroupAndDiscussChangKongLogicEvent::OnCommand_Admin_Change_Room_Mic_State, FALSE);
    } else {
        m_sinks.Raise(&IConfGroupAndDiscussChangKongLogicEvent::OnCommand_Admin_Change_Room_Mic_State, TRUE);
    }
    return S_OK;
}

HRESULT ConfGroupAndDiscussChangKongLogic::SetChangkongAdminState(BOOL bAdmin) {
    m_bAdmin = bAdmin;
    m_sinks.Raise(&IConfGroupAndDiscussChangKongLogicEvent::OnChangkongAdminStateChange, bAdmin);
    return S_OK;
}

HRESULT ConfGroupAndDiscussChangKongLogic::StartChangkong() {
    CJMComPtr<IConfAVGLogic> spAVLogic;
    if (!GetAVLogic(&spAVLogic)) return S_FALSE;
    spAVLogic->RegisterEmbedPushSink(m_spPushSink.p());
    const HRESULT hr = spAVLogic->RegisterMicNoisySink(m_spNoisySink.p());
    CJMComPtr<IVolumeCtrl> spVolume;
    if (GetVolumnCtrl(&spVolume)) {
        CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(spVolume.p());
        for (DWORD dwEvent = kEvtVolumeFirst; dwEvent <= kEvtVolumeLast; ++dwEvent)
            m_eventBinder.AddEventListener(spElement, dwEvent, &ConfGroupAndDiscussChangKongLogic::OnVolumnEvent);
        JMTimer::EraseTimerCallback(m_spTimer.p(), kTimerRefresh);
        if (m_noisyRule.Config().RefreshTimerOn()) JMTimer::SetInterval(kRefreshMs, m_spTimer.p(), kTimerRefresh);
    }
    return hr;
}

HRESULT ConfGroupAndDiscussChangKongLogic::StopChangkong() {
    CJMComPtr<IConfAVGLogic> spAVLogic;
    if (!GetAVLogic(&spAVLogic)) return S_FALSE;
    spAVLogic->UnregisterEmbedPushSink(m_spPushSink.p());
    const HRESULT hr = spAVLogic->UnregisterMicNoisySink(m_spNoisySink.p());
    m_eventBinder.RemoveAllListeners();
    JMTimer::EraseTimerCallback(m_spTimer.p(), kTimerRefresh);
    m_nPreMicStateOpen = -1;
    return hr;
}

// --- the local microphone ------------------------------------------------------------------

void ConfGroupAndDiscussChangKongLogic::ChangeLocalMicState(BOOL bOpen, ULONGLONG u64Operator) {
    if (!IsMicDeviceEnable()) return;
    if (!ChangeLocalAudioDeviceState(bOpen)) return;
    UpdateMicCtrlAndTip(bOpen, u64Operator);
}

BOOL ConfGroupAndDiscussChangKongLogic::ChangeLocalAudioDeviceState(BOOL bOpen) {
    CJMComPtr<IAVGLocalAudioDevice> spDevice;
    if (!GetAudioDevice(&spDevice)) return FALSE;
    if (bOpen) {
        FOLIO_AVLOG(kLogLevel, kAVTag, L"ChangeLocalAudioDeviceState, start recording");
        spDevice->StartRecord();
        JMTimer::SetInterval(kEnergyMs, m_spTimer.p(), kTimerEnergy);
    } else {
        FOLIO_AVLOG(kLogLevel, kAVTag, L"ChangeLocalAudioDeviceState, stop recording");
        spDevice->StopRecord();
        JMTimer::EraseTimerCallback(m_spTimer.p(), kTimerEnergy);
    }
    return TRUE;
}

void ConfGroupAndDiscussChangKongLogic::UpdateMicCtrlAndTip(BOOL bOpen, ULONGLONG u64Operator) {
    CJMComPtr<IVolumeCtrl> spVolume;
    CJMComPtr<IConfAudioLogic> spAudio;
    if (!GetVolumnCtrl(&spVolume) || !GetAudioLogic(&spAudio)) return;
    BOOL bMic = FALSE, bSpeaker = FALSE;
    spAudio->GetAudioCtrl(&bMic, &bSpeaker);
    spAudio->SetAudioCtrl(bOpen, bSpeaker);
    spVolume->SetDevState(kMicDevice, bOpen ? 0 : kDevStateClosed);
    if (u64Operator == 0 || IsSelf(u64Operator)) return;
    ShowOperatorTip(bOpen ? kChangkongEnableTip : kChangkongDisableTip, u64Operator);
}

void ConfGroupAndDiscussChangKongLogic::ShowOperatorTip(LPCWSTR pszTextId, ULONGLONG u64Operator) {
    CJMComPtr<IVolumeCtrl> spVolume;
    if (!GetVolumnCtrl(&spVolume)) return;
    CJMStringW strName = GetMemberTipName(u64Operator);
    if (strName.IsEmpty()) strName = LoadPluginString(kChangkongDefaultAdminName);
    CJMComPtr<IZKElement> spFrame = com::QueryTo<IZKElement>(spVolume.p());
    BubbleTipMgr2::CloseBubbleTip(spFrame);
    CFmtString fmt;
    fmt.PropertyStr(L"CHANGKONGADMIN", strName.GetString());
    const CJMStringW strText = fmt.DoFormat(LoadPluginString(pszTextId).GetString());
    RECT rc{};
    spFrame->GetRect(&rc);
    BubbleTipMgr2::PopupGuideBubbleTip(kChangkongRemoteTipKey, strText.GetString(), spFrame,
                                       POINT{rc.left + kTipLeftOffset, rc.top});
}

void ConfGroupAndDiscussChangKongLogic::ShowChangeFailedTip(ULONGLONG u64Operator) {
    ShowOperatorTip(kChangkongChangeFailedTip, u64Operator);
}

CJMStringW ConfGroupAndDiscussChangKongLogic::GetMemberTipName(ULONGLONG u64Uin) const {
    const DWORD dwLow = static_cast<DWORD>(u64Uin);
    const CJMStringW strName =
        m_bDiscuss ? Util::Group::GetDiscussMemShowName(m_dwUin, dwLow) : Util::Group::GetGroupMemShowName(m_dwUin, dwLow);
    CJMStringW strFitted;
    ConfUtil::Misc::GetLimitedWidthText(kTipNameWidth, strName, strFitted);
    return strFitted;
}

BOOL ConfGroupAndDiscussChangKongLogic::IsMicDeviceEnable() const {
    CJMComPtr<IVolumeCtrl> spVolume;
    if (!GetVolumnCtrl(&spVolume)) {
        FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"IsMicDeviceEnable"), L" pVolumeCtrl is NULL!!!");
        return FALSE;
    }
    WORD wState = 0;
    spVolume->GetMicDevState(&wState);
    const BOOL bRet = wState != kDevStateUnusable ? TRUE : FALSE;
    FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"IsMicDeviceEnable"), L"bRet=%d", bRet);
    return bRet;
}

BOOL ConfGroupAndDiscussChangKongLogic::IsLocalRecording() const {
    CJMComPtr<IAVGLocalAudioDevice> spDevice;
    BYTE cRecording = 0;
    return GetAudioDevice(&spDevice) && SUCCEEDED(spDevice->IsRecording(&cRecording)) && cRecording != 0 ? TRUE
                                                                                                         : FALSE;
}

BOOL ConfGroupAndDiscussChangKongLogic::IsLocalMicOpen() const {
    CJMComPtr<IVolumeCtrl> spVolume;
    CJMComPtr<IConfAudioLogic> spAudio;
    if (!GetVolumnCtrl(&spVolume) || !GetAudioLogic(&spAudio)) return FALSE;
    BOOL bMic = FALSE;
    spAudio->GetAudioCtrl(&bMic, nullptr);
    return bMic && IsLocalRecording() ? TRUE : FALSE;
}

HRESULT ConfGroupAndDiscussChangKongLogic::OnVolumnEvent(DWORD dwEventId, IZKElement*, IJMData* pBag) {
    if (dwEventId != kEvtMicStateChanged || pBag == nullptr) return S_OK;
    WORD wMicState = kDevStateUnusable;
    if (FAILED(pBag->GetWord("wMicState", &wMicState))) return S_OK;
    FOLIO_LOG(kLogLevel, CHANGKONG_TAG(L"OnVolumnEvent"), L" nEvent=%d, wMic=%d", dwEventId, wMicState);
    if (wMicState == kDevStateIgnored) return S_OK;
    // The user's own choice: a later remote open no longer restarts anything.
    m_bStoppedByRemote = FALSE;
    if (wMicState == kDevStateClosed || wMicState == kDevStateUnusable) {
        NotifyServerLocalMicStateChange(FALSE);
        if (m_noisyRule.PriorState()) ReportNoisyClosed();
    } else {
        NotifyServerLocalMicStateChange(TRUE);
    }
    return S_OK;
}

// --- the engine's parts ----------------------------------------------------------------------

BOOL ConfGroupAndDiscussChangKongLogic::GetAVLogic(IConfAVGLogic** ppOut) const {
    *ppOut = nullptr;
    CJMComPtr<IUnknown> spLogic;
    if (!m_spSession || FAILED(m_spSession->GetLogic(com::IidOf<IConfAVGLogic>(), &spLogic)) || !spLogic) return FALSE;
    return SUCCEEDED(spLogic->QueryInterface(com::IidOf<IConfAVGLogic>(), reinterpret_cast<void**>(ppOut))) && *ppOut
               ? TRUE
               : FALSE;
}

BOOL ConfGroupAndDiscussChangKongLogic::GetAVContext(IAVGContext** ppOut) const {
    *ppOut = nullptr;
    CJMComPtr<IConfAVGLogic> spAVLogic;
    return GetAVLogic(&spAVLogic) && SUCCEEDED(spAVLogic->GetAVContext(ppOut)) && *ppOut != nullptr ? TRUE : FALSE;
}

HRESULT ConfGroupAndDiscussChangKongLogic::GetAVSession(IAVGRoomSession** ppOut) const {
    *ppOut = nullptr;
    CJMComPtr<IAVGContext> spContext;
    if (!GetAVContext(&spContext)) return E_FAIL;
    return SUCCEEDED(spContext->GetAVSession(ppOut)) && *ppOut != nullptr ? S_OK : E_FAIL;
}

BOOL ConfGroupAndDiscussChangKongLogic::GetAudioDevice(IAVGLocalAudioDevice** ppOut) const {
    *ppOut = nullptr;
    CJMComPtr<IAVGContext> spContext;
    return GetAVContext(&spContext) && spContext->GetAudioDevice(ppOut) && *ppOut != nullptr ? TRUE : FALSE;
}

BOOL ConfGroupAndDiscussChangKongLogic::GetVolumnCtrl(IVolumeCtrl** ppOut) const {
    *ppOut = nullptr;
    CJMComPtr<IUnknown> spLogic;
    if (!m_spSession || FAILED(m_spSession->GetLogic(com::IidOf<IConfToolbarLogic>(), &spLogic)) || !spLogic)
        return FALSE;
    CJMComPtr<IConfToolbarLogic> spToolbarLogic = com::QueryTo<IConfToolbarLogic>(spLogic.p());
    CJMComPtr<IJMCFToolbar> spToolbar;
    if (!spToolbarLogic || FAILED(spToolbarLogic->GetToolbar(nullptr, &spToolbar)) || !spToolbar) return FALSE;
    CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(spToolbar.p());
    return GetElementByName<IVolumeCtrl>(spElement, kVolumnCtrlName, ppOut);
}

BOOL ConfGroupAndDiscussChangKongLogic::GetAudioLogic(IConfAudioLogic** ppOut) const {
    *ppOut = nullptr;
    CJMComPtr<IUnknown> spLogic;
    if (!m_spSession || FAILED(m_spSession->GetLogic(com::IidOf<IConfAudioLogic>(), &spLogic)) || !spLogic)
        return FALSE;
    return SUCCEEDED(spLogic->QueryInterface(com::IidOf<IConfAudioLogic>(), reinterpret_cast<void**>(ppOut))) && *ppOut
               ? TRUE
               : FALSE;
}

BOOL ConfGroupAndDiscussChangKongLogic::IsSelf(ULONGLONG u64Uin) const {
    return (u64Uin >> 32) == 0 && static_cast<DWORD>(u64Uin) == Util::Contact::GetSelfUin() ? TRUE : FALSE;
}

BOOL ConfGroupAndDiscussChangKongLogic::IsRoomMember(ULONGLONG u64Uin) const {
    CJMComPtr<IAVGContext> spContext;
    CJMComPtr<IAVGUserMgr> spUsers;
    if (!GetAVContext(&spContext) || FAILED(spContext->GetUserMgr(&spUsers)) || !spUsers) return FALSE;
    tagAVGUserInfo* pInfo = nullptr;
    if (FAILED(spUsers->GetUserInfo(u64Uin, &pInfo)) || pInfo == nullptr) return FALSE;
    pInfo->Release();
    return TRUE;
}
