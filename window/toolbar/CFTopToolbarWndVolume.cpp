// The floating toolbar's volume control: the owner's answers to the window's questions, the
// updates it pushes, the user's volume events passed on, and the bubble shown when the speaker
// panel opens while the system speaker is muted.
#include "ZKElementHelper.h"
#include "base/CoreUtil.h"
#include "calyx/AVDeviceState.h"
#include "hearth/DataUtil.h"
#include "window/toolbar/BubbleTipBuilder.h"
#include "window/toolbar/CFTopToolbarWnd.h"
#include "zk/ToolbarObjects.h"

namespace {

constexpr DWORD kAskVolumes = 0x10001;
constexpr DWORD kAskStates = 0x10002;
constexpr DWORD kVolumeChanged = 0x10003;
constexpr DWORD kPanelEvent = 0x10006;
constexpr DWORD kSpeaker = 0;
constexpr DWORD kMicrophone = 1;
constexpr LPCWSTR kSpkStyleAttr = L"spkStyle";
constexpr LPCWSTR kSpkStyle = L"com.carvelo.calyx:ShareScreen_Volumn_SpkButton";
constexpr LONG kMuteTipInterval = 60000;
constexpr LONG kMuteTipAnchorX = 52;
constexpr LPCWSTR kArrowSide = L"TOPRIGHT";
constexpr INT kShowCommand = 5;
constexpr LPCWSTR kTag = L"CCFTopToolbarWnd";

// The control's scale from a percent (unsigned 32-bit arithmetic).
DWORD FromPercent(DWORD dwPercent) { return dwPercent * 65535u / 100u; }

CJMComPtr<IAVDeviceStateMgr> DeviceService() {
    CJMComPtr<IAVDeviceStateMgr> spService;
    Util::Core::GetService(com::IidOf<IAVDeviceStateMgr>(), spService.ppv());
    return spService;
}

}  // namespace

void CCFTopToolbarWnd::AskOwner(DWORD dwEventId, IUnknown* pSupporter, IJMData* pData) {
    if (pData == nullptr) return;
    pData->SetInt("nEventId", static_cast<INT>(dwEventId));
    pData->SetPtr("pEventSupporter", pSupporter);
    pData->SetDWord("dwSource", 1);
    RaiseEvent(kTopToolbarWndEvt_Volume, pData);
}

void CCFTopToolbarWnd::SetSpeakerLook(BOOL bSystemMute) {
    if (CJMComPtr<IZKAttributeSupporter> spAttributes = com::QueryTo<IZKAttributeSupporter>(m_pVolumnCtrl.p()))
        spAttributes->SetAttribute(kSpkStyleAttr, bSystemMute ? L"" : kSpkStyle);
}

void CCFTopToolbarWnd::SyncVolumeState() {
    CJMComPtr<IVolumeCtrl> spVolume = com::QueryTo<IVolumeCtrl>(m_pVolumnCtrl.p());
    if (!spVolume) return;
    CJMComPtr<IUnknown> spOwnEvents = com::QueryTo<IZKEventSupporter>(m_spWin.p());
    CJMComPtr<IJMData> spStates = Util::Data::NewData();
    if (!spStates) return;
    AskOwner(kAskStates, spOwnEvents, spStates);
    BOOL bSystemMute = FALSE;
    spStates->GetBool("bSystemMute", &bSystemMute);
    SetSpeakerLook(bSystemMute);
    WORD wState = 0;
    if (SUCCEEDED(spStates->GetWord("wSpkState", &wState))) spVolume->SetDevState(kSpeaker, wState);
    if (SUCCEEDED(spStates->GetWord("wMicState", &wState))) spVolume->SetDevState(kMicrophone, wState);

    CJMComPtr<IJMData> spVolumes = Util::Data::NewData();
    if (!spVolumes) return;
    AskOwner(kAskVolumes, spOwnEvents, spVolumes);
    DWORD dwVolume = 0;
    if (SUCCEEDED(spVolumes->GetDWord("dwMicVol", &dwVolume))) spVolume->SetVolume(kMicrophone, dwVolume);
    // No speaker volume while the system mutes the speaker.
    if (SUCCEEDED(spVolumes->GetDWord("dwSpkVol", &dwVolume)) && !bSystemMute) spVolume->SetVolume(kSpeaker, dwVolume);
}

void CCFTopToolbarWnd::OnVolumeSync(IJMData* pData) {
    DWORD dwType = 0;
    if (pData != nullptr) pData->GetDWord("dwVolumeCtrlSyncType", &dwType);
    CJMComPtr<IVolumeCtrl> spVolume = com::QueryTo<IVolumeCtrl>(m_pVolumnCtrl.p());
    switch (dwType) {
        case 1: {
            if (!spVolume) return;
            BOOL bSystemMute = FALSE;
            pData->GetBool("bSystemMute", &bSystemMute);
            SetSpeakerLook(bSystemMute);
            WORD wState = 0;
            if (SUCCEEDED(pData->GetWord("wMicState", &wState))) spVolume->SetDevState(kMicrophone, wState);
            if (SUCCEEDED(pData->GetWord("wSpkState", &wState))) spVolume->SetDevState(kSpeaker, wState);
            return;
        }
        case 2: {
            if (!spVolume) return;
            DWORD dwPercent = 0;
            if (SUCCEEDED(pData->GetDWord("dwMicLogicVol", &dwPercent)))
                spVolume->SetVolume(kMicrophone, FromPercent(dwPercent));
            if (SUCCEEDED(pData->GetDWord("dwSpkLogicVol", &dwPercent)))
                spVolume->SetVolume(kSpeaker, FromPercent(dwPercent));
            return;
        }
        case 3: {
            if (!spVolume) return;
            DWORD dwPercent = 0;
            BOOL bMic = FALSE;
            if (SUCCEEDED(pData->GetBool("bMic", &bMic)) && bMic != FALSE &&
                SUCCEEDED(pData->GetDWord("dwDynamicVolumn", &dwPercent)))
                spVolume->SetDynamicVolume(static_cast<DWORD>(bMic), FromPercent(dwPercent));
            return;
        }
        case 4:
            pData->SetBool("bHandle", TRUE);
            ShowSpeakerMuteTip(LoadPluginString(L"Conference_Speaker_Mute").GetString(),
                               LoadPluginString(L"Conference_Speaker_Mute_Link").GetString(), kMuteTipInterval);
            return;
        case 5: {
            DWORD dwEnergy = 0;
            if (spVolume && SUCCEEDED(pData->GetDWord("dwMicEnergy", &dwEnergy))) spVolume->SetMicEnergy(dwEnergy);
            return;
        }
        default: return;
    }
}

HRESULT CCFTopToolbarWnd::OnVolumnCtrlEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam) {
    CJMComPtr<IJMData> spBag = pParam != nullptr ? CJMComPtr<IJMData>(pParam) : Util::Data::NewData();
    if (!spBag) return S_OK;
    AskOwner(dwEventId, com::QueryTo<IZKEventSupporter>(pElement).p(), spBag);
    CJMComPtr<IVolumeCtrl> spVolume = com::QueryTo<IVolumeCtrl>(m_pVolumnCtrl.p());
    if (dwEventId == kVolumeChanged) {
        DWORD dwVolume = 0;
        if (spVolume && SUCCEEDED(spBag->GetDWord("dwSpkVol", &dwVolume))) spVolume->SetVolume(kSpeaker, dwVolume);
    } else if (dwEventId == kPanelEvent) {
        BOOL bMicPanel = TRUE;
        BOOL bMute = FALSE;
        CJMComPtr<IAVDeviceStateMgr> spService;
        if (SUCCEEDED(spBag->GetBool("bMicPanel", &bMicPanel)) && !bMicPanel && (spService = DeviceService()) &&
            SUCCEEDED(spService->GetSystemMute(&bMute)) && bMute)
            ShowSpeakerMuteTip(LoadPluginString(L"Conference_Speaker_Mute").GetString(),
                               LoadPluginString(L"Conference_Speaker_Mute_Link").GetString(), kMuteTipInterval);
    }
    return S_OK;
}

void CCFTopToolbarWnd::ShowSpeakerMuteTip(LPCWSTR pszText, LPCWSTR pszLinkText, LONG nInterval) {
    if (m_pMuteTip) return;
    CBubbleTipParts parts;
    if (!NewBubbleTip(pszText, pszLinkText, nInterval, parts)) return;
    m_listenerHelper.AddParamEventListener(parts.spRichText, ZKEvent_RichLinkClick, &CCFTopToolbarWnd::OnMuteTipLink);
    const LONG n = BubbleFillerCount(pszText, pszLinkText, 0, 1, kTag, L"CCFTopToolbarWnd", this);
    if (n < 0) {
        m_listenerHelper.RemoveEventListener(parts.spRichText, ZKEvent_RichLinkClick);
        parts.spBubble->CloseBubble();
        return;
    }
    SetBubbleFiller(parts.spBubble, n);
    RECT rc{};
    if (m_pVolumnCtrl) m_pVolumnCtrl->GetRect(&rc);
    parts.spBubble->SetAnchor(rc.left + kMuteTipAnchorX, rc.bottom, kArrowSide);
    parts.spBubble->ShowBubble(kShowCommand);
    m_pMuteTip = parts.spBubble;
    m_spMuteTipElement = parts.spBubbleElement;
    m_spMuteTipText = parts.spRichText;
    m_listenerHelper.AddParamEventListener(m_spMuteTipElement, ZKEvent_BubbleClosed, &CCFTopToolbarWnd::OnMuteTipClosed);
    m_listenerHelper.AddParamEventListener(m_spMuteTipElement, ZKEvent_BubbleClosedAlt,
                                           &CCFTopToolbarWnd::OnMuteTipClosed);
    Util::Core::SendReport(L"0X8005161");
}

void CCFTopToolbarWnd::DropMuteTip() {
    if (m_spMuteTipElement) {
        m_listenerHelper.RemoveEventListener(m_spMuteTipElement, ZKEvent_BubbleClosed);
        m_listenerHelper.RemoveEventListener(m_spMuteTipElement, ZKEvent_BubbleClosedAlt);
    }
    if (m_spMuteTipText) m_listenerHelper.RemoveEventListener(m_spMuteTipText, ZKEvent_RichLinkClick);
    m_pMuteTip = nullptr;
    m_spMuteTipElement = nullptr;
    m_spMuteTipText = nullptr;
}

void CCFTopToolbarWnd::CloseMuteTip() {
    if (!m_pMuteTip) return;
    CJMComPtr<IZKBubbleTip> spTip = m_pMuteTip;
    DropMuteTip();
    spTip->CloseBubble();
}

HRESULT CCFTopToolbarWnd::OnMuteTipLink(IJMData*) {
    CloseMuteTip();
    if (CJMComPtr<IAVDeviceStateMgr> spService = DeviceService()) spService->ClearSystemMute();
    Util::Core::SendReport(L"0X8005163");
    return S_OK;
}

HRESULT CCFTopToolbarWnd::OnMuteTipClosed(IJMData*) {
    DropMuteTip();
    return S_OK;
}
