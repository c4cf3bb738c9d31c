// The audio logic's side of the toolbar's volume control: its events, the states and levels
// it shows, and event 63, which mirrors all of it to the session's other listeners.
#include "ConfLogicEvents.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/AVDeviceState.h"
#include "hearth/DataUtil.h"
#include "hearth/JMTimer.h"
#include "logic/audio/CFLAudio.h"
#include "logic/base/ConfLogicHelpers.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CCFLAudio";
constexpr int kLogLevel = 2;

// The control's events.
constexpr DWORD kEvtAskVolumes = 0x10001;
constexpr DWORD kEvtAskStates = 0x10002;
constexpr DWORD kEvtSliderMoved = 0x10003;
constexpr DWORD kEvtButtonClicked = 0x10004;
// The range spans all the ids from 0x10001 to 0x10007, including the ignored 0x10006 and the two
// that OnVolumeCtrlEvent has no case for.
constexpr DWORD kEvtFirst = 0x10001;
constexpr DWORD kEvtLast = 0x10007;
constexpr DWORD kEvtIgnored = 0x10006;
// An event 62 from this source is not the volume control's.
constexpr DWORD kSourceIgnored = 2;

// The control's devices.
constexpr DWORD kCtrlMic = 1;
constexpr DWORD kCtrlSpeaker = 0;

// Event 63's kinds.
constexpr DWORD kSyncStates = 1;
constexpr DWORD kSyncLogicVolumes = 2;
constexpr DWORD kSyncLevel = 3;
constexpr DWORD kSyncSystemMute = 4;
constexpr DWORD kSyncMicEnergy = 5;

constexpr LPCWSTR kReportMicOpened = L"0X8003D67";
constexpr LPCWSTR kReportMicClosed = L"0X8003D66";
constexpr LPCWSTR kReportSpeakerOpened = L"0X8003D69";
constexpr LPCWSTR kReportSpeakerClosed = L"0X8003D68";

constexpr LPCWSTR kSpkButtonImage = L"com.carvelo.calyx:Conference_Video_Volumn_SpkButton";
constexpr LPCWSTR kSpkButtonImage2 = L"com.carvelo.calyx:Conference_Video_Volumn_SpkButton2";

// The host's device codes of the session's microphone (device 1) and speaker (device 2).
constexpr DWORD kHostDevMic = 1;
constexpr DWORD kHostDevSpeaker = 2;

// Volumes: the control works in 0..65535, the engine in 0..100.
DWORD ToCtrl(DWORD dwEngine) { return dwEngine * 65535 / 100; }
// Both conversions cut off the fraction, so a round trip can lose a step: 50 becomes 32767, and
// 32767 comes back as 49. The ends are exact: 100 becomes 65535 and returns as 100. Keep the
// engine value as the master and convert from it.
DWORD ToEngine(DWORD dwCtrl) { return dwCtrl * 100 / 65535; }

// Can return null when no bag could be made, so callers test it before they add keys.
CJMComPtr<IJMData> SyncBag(DWORD dwType) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) spBag->SetDWord("dwVolumeCtrlSyncType", dwType);
    return spBag;
}

}  // namespace

// --- binding ---

void CCFLAudio::InitAudioToolbar() {
    if (!InitVolumeCtrl()) FOLIO_AVLOG(kLogLevel, kTag, L"CCFLAudio[%p], InitAudioToolbar, InitVolumeCtrl failed", this);
}

BOOL CCFLAudio::InitVolumeCtrl() {
    CJMComPtr<IVolumeCtrl> spCtrl;
    // Without a control there is nothing to bind to; InitAudioToolbar merely logs this.
    if (!GetVolumeCtrl(&spCtrl)) return FALSE;
    spCtrl->InitCtrl(1);
    for (DWORD dwEvent : {0x10001u, 0x10002u, 0x10003u, 0x10004u, 0x10006u, 0x10007u})
        m_listenerHelper.RemoveEventListener(spCtrl, dwEvent);
    // One handler serves the whole range and sorts the events by id.
    for (DWORD dwEvent = kEvtFirst; dwEvent <= kEvtLast; ++dwEvent)
        m_listenerHelper.AddEventListener(spCtrl, dwEvent, &CCFLAudio::OnVolumeCtrlEvent);
    return TRUE;
}

// This empties the whole helper, so listeners added through m_listenerHelper for other sources go
// as well.
void CCFLAudio::UninitAudioToolbar() { m_listenerHelper.RemoveAllListeners(); }

// Tells whether an event came from this session's own control or from another element in the same
// main panel. OnVolumeCtrlEvent mirrors a change to the other listeners only in that case.
BOOL CCFLAudio::IsOwnPanelSource(IZKElement* pSource) const {
    CJMComPtr<IVolumeCtrl> spCtrl;
    if (pSource == nullptr || !GetVolumeCtrl(&spCtrl)) return FALSE;
    // Both sides are brought to the same interface before the pointers are compared, because two
    // interfaces of one object can have different addresses.
    CJMComPtr<IZKElement> spSource = com::QueryTo<IZKElement>(pSource);
    CJMComPtr<IZKElement> spOwn = com::QueryTo<IZKElement>(spCtrl.p());
    if (spSource && spSource.p() == spOwn.p()) return TRUE;
    CJMComPtr<IJMCFMainWinCtrl> spSourcePanel, spOwnPanel;
    // A source without the interface is null here, and GetOwnerMainPanelControl answers FALSE for
    // it, so it never counts as the own panel.
    return GetOwnerMainPanelControl(spSource, &spSourcePanel) && GetOwnerMainPanelControl(spOwn, &spOwnPanel) &&
                   spSourcePanel.p() == spOwnPanel.p()
               ? TRUE
               : FALSE;
}

void CCFLAudio::RaiseVolumeSync(IJMData* pData) { RaiseEvent(Evt_OnVolumeCtrlSync, pData); }

// --- the control's events ---

HRESULT CCFLAudio::OnVolumeCtrlEvent(DWORD dwEventId, IZKElement* pSource, IJMData* pData) {
    // While either stream is starting, all events are dropped, the two questions included; the
    // asker then finds its bag unchanged.
    if (dwEventId == kEvtIgnored || m_bEncStarting || m_bDecStarting || pData == nullptr) return S_OK;
    CJMComPtr<IAVGAudioLogic> spAudio;
    if (!GetAudioLogic(&spAudio)) return S_OK;
    switch (dwEventId) {
        case kEvtAskVolumes: {
            DWORD dwVolume = 0;
            // A volume that can't be read leaves its key out, so the asker can tell a failure from
            // a real 0.
            if (SUCCEEDED(spAudio->GetMicVolume(&dwVolume))) pData->SetDWord("dwMicVol", ToCtrl(dwVolume));
            if (SUCCEEDED(spAudio->GetSpkVolume(&dwVolume))) pData->SetDWord("dwSpkVol", ToCtrl(dwVolume));
            break;
        }
        case kEvtAskStates:
            pData->SetWord("wSpkState", GetSpkState());
            pData->SetWord("wMicState", GetMicState());
            pData->SetBool("bSystemMute", m_bSystemMute);
            pData->SetBool("bAGC", m_bAGC);
            break;
        case kEvtSliderMoved: {
            DWORD dwMicVol = 0, dwSpkVol = 0;
            // The keys present in the bag tell which slider moved; the other device is left alone.
            const bool bMic = SUCCEEDED(pData->GetDWord("dwMicVol", &dwMicVol));
            const bool bSpk = SUCCEEDED(pData->GetDWord("dwSpkVol", &dwSpkVol));
            if (bMic) spAudio->SetMicVolume(ToEngine(dwMicVol));
            if (bSpk) {
                // The speaker's level is remembered and stored in engine units, while the
                // microphone's goes to the engine without being saved. A slider at 32768 gives 50.
                m_dwLogicPlayVolume = ToEngine(dwSpkVol);
                spAudio->SetSpkVolume(m_dwLogicPlayVolume);
                SaveSettings(1);
                CJMComPtr<IVolumeCtrl> spCtrl;
                // The control gets the raw slider position back, not the rounded engine value:
                // 32768 would otherwise return as 32767.
                if (GetVolumeCtrl(&spCtrl)) spCtrl->SetVolume(kCtrlSpeaker, dwSpkVol);
            }
            // A change that was passed in from elsewhere is applied but not sent on, which keeps
            // sessions from echoing it to one another.
            if (!IsOwnPanelSource(pSource)) break;
            CJMComPtr<IJMData> spSync = SyncBag(kSyncLogicVolumes);
            if (spSync && bMic) spSync->SetDWord("dwMicLogicVol", ToEngine(dwMicVol));
            if (spSync && bSpk) spSync->SetDWord("dwSpkLogicVol", ToEngine(dwSpkVol));
            RaiseVolumeSync(spSync);
            break;
        }
        case kEvtButtonClicked: {
            WORD wMicState = 0, wSpkState = 0;
            // The bag holds the states the click asks for, not the present ones, and a click may
            // concern one device or both.
            const bool bMic = SUCCEEDED(pData->GetWord("wMicState", &wMicState));
            const bool bSpk = SUCCEEDED(pData->GetWord("wSpkState", &wSpkState));
            if (bMic) {
                if (wMicState == kDevOn) {
                    if (RefuseMicOpen()) return S_OK;  // the whole click ends here
                    Util::Core::SendReport(kReportMicOpened);
                    BOOL bHandled = FALSE;
                    OnRestoreMic(&bHandled);
                } else {
                    Util::Core::SendReport(kReportMicClosed);
                    // The switch goes off before the stream is stopped, so the stop already sees
                    // the microphone as unwanted.
                    m_bAudioEncCtrlOn = FALSE;
                    StopAudioStream(TRUE, FALSE, L"OnVolumeCtrlEvent_StopMic");
                }
                // Sent after the start or stop, because the code is worked out from the state at
                // that moment.
                SendDeviceCode(TRUE);
            }
            if (bSpk) {
                if (wSpkState == kDevOn) {
                    Util::Core::SendReport(kReportSpeakerOpened);
                    BOOL bHandled = FALSE;
                    OnRestoreSpeaker(&bHandled);
                } else {
                    Util::Core::SendReport(kReportSpeakerClosed);
                    m_bAudioDecCtrlOn = FALSE;
                    StopAudioStream(FALSE, TRUE, L"OnVolumeCtrlEvent_StopSpeaker");
                }
                SendDeviceCode(FALSE);
            }
            if (!IsOwnPanelSource(pSource)) break;
            CJMComPtr<IJMData> spSync = SyncBag(kSyncStates);
            // These are the requested states from the click. The actual ones go out with
            // UpdateVolumeCtrlState.
            if (spSync && bMic) spSync->SetWord("wMicState", wMicState);
            if (spSync && bSpk) spSync->SetWord("wSpkState", wSpkState);
            RaiseVolumeSync(spSync);
            break;
        }
        default: break;  // 0x10005 and 0x10007
    }
    return S_OK;
}

// Feeds a volume event that was raised elsewhere through the same handler as the control's own
// events. A bag without dwSource is refused with E_FAIL.
HRESULT CCFLAudio::HandleEvt_OnAudioDeviceEvent(IJMData* pData) {
    DWORD dwSource = 0;
    if (pData == nullptr || FAILED(pData->GetDWord("dwSource", &dwSource))) return E_FAIL;
    if (dwSource == kSourceIgnored) return S_OK;
    INT nEventId = 0;
    pData->GetInt("nEventId", &nEventId);
    CJMComPtr<IUnknown> spSupporter;
    pData->GetPtr("pEventSupporter", &spSupporter);
    // With no supporter in the bag the source is null, so IsOwnPanelSource answers FALSE and the
    // change is not mirrored.
    CJMComPtr<IZKElement> spSource = com::QueryTo<IZKElement>(spSupporter.p());
    const DWORD dwEventId = static_cast<DWORD>(nEventId);
    OnVolumeCtrlEvent(dwEventId, spSource, pData);
    // The other events are finished here; only a click needs the control's buttons brought into
    // line.
    if (dwEventId != kEvtButtonClicked) return S_OK;
    // The floating toolbar's click shows on this session's own control as well.
    CJMComPtr<IVolumeCtrl> spCtrl;
    GetVolumeCtrl(&spCtrl);
    WORD wMicState = kDevNone;
    pData->GetWord("wMicState", &wMicState);
    // When the room's microphones are off, a member who is neither admin nor creator can't open
    // his own, so the control must not show it as on. The return skips the speaker's button too.
    if (wMicState == kDevOn && IsRoomMicOff() && !IsSelfGroupAdminOrCreator(GetUin())) return S_OK;
    if (spCtrl) spCtrl->SetDevState(kCtrlMic, wMicState);
    SendDeviceCode(TRUE);
    WORD wSpkState = kDevNone;
    pData->GetWord("wSpkState", &wSpkState);
    if (spCtrl) spCtrl->SetDevState(kCtrlSpeaker, wSpkState);
    SendDeviceCode(FALSE);
    return S_OK;
}

// --- the states and the volume the control shows ---

void CCFLAudio::SendDeviceCode(BOOL bMic) {
    CJMComPtr<IAVDeviceStateMgr> spDeviceMgr;
    // Without the device service there is nobody to tell, and the call ends quietly.
    if (!Util::Core::GetService(com::IidOf<IAVDeviceStateMgr>(), spDeviceMgr.ppv()) || !spDeviceMgr) return;
    // SendDeviceStates picks its codes by the same rules, so a changed code has to be changed in
    // both. For the speaker the order matters: missing (11) comes before muted (12), and muted
    // before off (10).
    DWORD dwCode = 1;
    if (bMic) {
        const WORD wState = GetMicState();
        if (wState == kDevNone) dwCode = 5;
        else if (wState == kDevOff) dwCode = m_micChoice.IsDisabled() ? 3 : 4;
    } else {
        const WORD wState = GetSpkState();
        if (wState == kDevNone) dwCode = 11;
        else if (m_bSystemMute) dwCode = 12;
        else if (wState == kDevOff) dwCode = 10;
    }
    spDeviceMgr->SetDeviceState(GetUin(), bMic ? kHostDevMic : kHostDevSpeaker, dwCode, 0);
}

void CCFLAudio::UpdateVolumeCtrlState() {
    const WORD wMicState = GetMicState();
    const WORD wSpkState = GetSpkState();
    // The codes go to the host before the control is looked up, so the host is told even when
    // there is no control to update.
    SendDeviceCode(TRUE);
    SendDeviceCode(FALSE);
    CJMComPtr<IVolumeCtrl> spCtrl;
    if (!GetVolumeCtrl(&spCtrl)) return;
    FOLIO_AVLOG(kLogLevel, kTag, L"UpdateVolumeCtrlState, nMicState=%d", static_cast<INT>(wMicState));
    spCtrl->SetDevState(kCtrlMic, wMicState);
    spCtrl->SetDevState(kCtrlSpeaker, wSpkState);
    CJMComPtr<IJMData> spSync = SyncBag(kSyncStates);
    if (spSync) {
        spSync->SetWord("wMicState", wMicState);
        spSync->SetWord("wSpkState", wSpkState);
        // The mute flag travels with the states here, which the sync after a click does not do.
        spSync->SetBool("bSystemMute", m_bSystemMute);
    }
    RaiseVolumeSync(spSync);
}

// Changes the button alone: the switch, the stream, the host's code and the other listeners stay
// as they are.
void CCFLAudio::ShowVolumeCtrlMicOff() {
    CJMComPtr<IVolumeCtrl> spCtrl;
    if (GetVolumeCtrl(&spCtrl)) spCtrl->SetDevState(kCtrlMic, kDevOff);
}

void CCFLAudio::UpdateSpeakerButtonAndVolume() {
    CJMComPtr<IConfMainPanelLogic> spMainPanel;
    // Used as a condition only: without a main panel nothing is shown or mirrored.
    if (!FindMainPanelLogic(&spMainPanel)) return;
    CJMComPtr<IVolumeCtrl> spCtrl;
    GetVolumeCtrl(&spCtrl);
    if (spCtrl) {
        if (!m_bSystemMute)
            spCtrl->SetSpkButtonImage(kSpkButtonImage, kSpkButtonImage2);
        else
            spCtrl->SetButtonText(kCtrlSpeaker, L"");
    }
    // Under system mute the level is neither set nor mirrored. The call that follows the unmuting
    // brings both up to date from m_dwLogicPlayVolume.
    if (m_bSystemMute) return;
    if (spCtrl) spCtrl->SetVolume(kCtrlSpeaker, ToCtrl(m_dwLogicPlayVolume));
    CJMComPtr<IJMData> spSync = SyncBag(kSyncLogicVolumes);
    if (spSync) spSync->SetDWord("dwSpkLogicVol", m_dwLogicPlayVolume);
    RaiseVolumeSync(spSync);
}

HRESULT CCFLAudio::OnVolumeNotification(DWORD dwType, IJMData* pData) {
    if (dwType != 0) return S_OK;
    BOOL bMute = m_bSystemMute;
    if (pData != nullptr) pData->GetBool("bMute", &bMute);
    // Stored before the two updates, since both read m_bSystemMute.
    m_bSystemMute = bMute;
    UpdateSpeakerButtonAndVolume();
    UpdateVolumeCtrlState();
    return S_OK;
}

// --- the timers ---

HRESULT CCFLAudio::UpdateAudioLevels() {
    // Levels are not refreshed during a start, the same condition under which the control's events
    // are dropped.
    if (m_bEncStarting || m_bDecStarting) return S_OK;
    CJMComPtr<IVolumeCtrl> spCtrl;
    if (!GetVolumeCtrl(&spCtrl)) return E_FAIL;
    CJMComPtr<IAVGAudioLogic> spAudio;
    FindAudioLogic(&spAudio);
    // Gives 0 unless the audio logic exists, the device is switched on and its stream runs, so the
    // meter drops to zero instead of freezing at the last level.
    const auto level = [&](bool bMic) -> DWORD {
        const BOOL bSwitch = bMic ? m_bAudioEncCtrlOn : m_bAudioDecCtrlOn;
        if (!spAudio || !bSwitch || !(bMic ? spAudio->IsEncStarted() : spAudio->IsDecStarted())) return 0;
        DWORD dwLevel = 0;
        bMic ? spAudio->GetMicLevel(&dwLevel) : spAudio->GetSpkLevel(&dwLevel);
        return dwLevel;
    };
    const DWORD dwMicLevel = level(true);
    spCtrl->SetDynamicVolume(kCtrlMic, ToCtrl(dwMicLevel));
    CJMComPtr<IJMData> spMic = SyncBag(kSyncLevel);
    if (spMic) {
        spMic->SetDWord("dwDynamicVolumn", dwMicLevel);  // the microphone's in 0..100
        spMic->SetBool("bMic", TRUE);
    }
    RaiseVolumeSync(spMic);
    // Converted before it goes into the bag, unlike the microphone's level. A level of 40 is
    // mirrored as 40 for the microphone but as 26214 for the speaker, so a listener has to look at
    // bMic before scaling.
    const DWORD dwSpkLevel = ToCtrl(level(false));
    spCtrl->SetDynamicVolume(kCtrlSpeaker, dwSpkLevel);
    CJMComPtr<IJMData> spSpk = SyncBag(kSyncLevel);
    if (spSpk) {
        spSpk->SetDWord("dwDynamicVolumn", dwSpkLevel);  // the speaker's in 0..65535
        spSpk->SetBool("bMic", FALSE);
    }
    RaiseVolumeSync(spSpk);
    return S_OK;
}

// Asks the listeners about the mute while it lasts. Their answer in bHandle goes to the log and
// changes nothing here.
void CCFLAudio::CheckSystemMute() {
    if (!m_bSystemMute) return;
    CJMComPtr<IJMData> spSync = SyncBag(kSyncSystemMute);
    RaiseVolumeSync(spSync);
    BOOL bHandled = FALSE;
    if (spSync) spSync->GetBool("bHandle", &bHandled);
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFLAudio[%p], CheckSystemMute, bHandle[%d]", this, bHandled);
}

HRESULT CCFLAudio::UpdateMicEnergy() {
    CJMComPtr<IConfAVGLogic> spAVLogic;
    CJMComPtr<IAVGSession> spAVSession;
    // Energy comes from the AV session, not from the audio logic, so without a session there is
    // nothing to report and the call fails.
    if (!FindAVLogic(&spAVLogic) || FAILED(spAVLogic->GetAVGSession(&spAVSession)) || !spAVSession) return E_FAIL;
    DWORD dwEnergy = 0;
    spAVSession->GetMicEnergy(&dwEnergy);
    CJMComPtr<IJMData> spSync = SyncBag(kSyncMicEnergy);
    if (spSync) spSync->SetDWord("dwMicEnergy", dwEnergy);
    // Mirrored before the control is looked up, so the listeners get the energy even when this
    // session has no control. The value is passed on unscaled, and 0 stands for a failed read.
    RaiseVolumeSync(spSync);
    CJMComPtr<IVolumeCtrl> spCtrl;
    if (GetVolumeCtrl(&spCtrl)) spCtrl->SetMicEnergy(dwEnergy);
    return S_OK;
}
