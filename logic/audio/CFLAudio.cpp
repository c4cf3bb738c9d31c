/*
 * Runs a conference member's microphone and speaker streams and keeps the switches and device
 * choices that decide whether each may start. A session start reads the settings and asks the
 * engine to enumerate devices; the answer arrives in OnEnumDeviceCallback, which stores the counts
 * and calls StartAudioStream. A direction starts there if its device check, switch and choice
 * allow it, and the engine's result comes back later through HandleEvt_OnAudioStartFinish.
 * Switches and choices must therefore be set before an enumeration or start is asked for. Session
 * end and FinalRelease stop both streams.
 */
#include "logic/audio/CFLAudio.h"

#include "ConfGlobalInfo.h"
#include "ConfLogicEvents.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "keelson/DataReport.h"
#include "logic/base/ConfLogicHelpers.h"
#include "vovido/MessageBox.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CCFLAudio";
constexpr int kLogLevel = 2;

// Event 36's field of the audio stream.
constexpr WORD kReportFieldAudio = 1;

// Device tips: the microphone or the speaker did not start.
constexpr INT kTipStartMicFail = 6;
constexpr INT kTipStartSpeakerFail = 10;
constexpr INT kTipShowMs = 5000;

// Separate bits, since m_dwEnumFlags collects both directions in one value.
constexpr DWORD kEnumMic = 1;
constexpr DWORD kEnumSpeaker = 2;

// The report of a microphone refused while the room mutes everybody.
constexpr DWORD kReportRoomMicOff = 0x800AB7F;
constexpr DWORD kReportChannel = 3;

constexpr LPCWSTR kIdsBoxTitle = L"AV_Frame_Tip";
constexpr LPCWSTR kIdsRoomMuted = L"AV_Quiet_Ban_Mic";
constexpr LPCWSTR kIdsBanned = L"AV_Quiet_Ban_Mic2";

}  // namespace

// Each adapter is bound only if its object exists. FinalRelease undoes these bindings.
CCFLAudio::CCFLAudio() {
    if (m_spTimerCallback) m_spTimerCallback->BindOnTimer(&CCFLAudio::OnTimer);
    if (m_spEnumCallback) m_spEnumCallback->BindOnEnumDeviceEnd(&CCFLAudio::OnEnumDeviceCallback);
    if (m_spDeviceHandle) {
        m_spDeviceHandle->BindOnRestoreMic(&CCFLAudio::OnRestoreMic);
        m_spDeviceHandle->BindOnRestoreSpeaker(&CCFLAudio::OnRestoreSpeaker);
    }
    if (m_spVolumeSink) m_spVolumeSink->BindOnVolumeNotification(&CCFLAudio::OnVolumeNotification);
}

// Runs while the object is still whole (its wrapper's destructor calls it), so the streams' stop
// may raise its events.
void CCFLAudio::FinalRelease() {
    // The streams go first because StopAudioStream still erases timers through m_spTimerCallback,
    // which is torn down below.
    StopAudioStream(TRUE, TRUE, L"FinalRelease");
    UninitAudioToolbar();
    UnregisterDeviceState();
    // StopAudioStream erases the level and energy timers by id. This erase names no id, so it is
    // for the callback as a whole, a pending system-mute timer included.
    m_spTimerCallback.Teardown([](auto* pCallback) { JMTimer::EraseTimerCallback(pCallback); });
    m_spEnumCallback.Teardown();
    m_spDeviceHandle.Teardown();
    m_spVolumeSink.Teardown();
}

// Unknown events return S_OK as well, so the result does not tell the caller whether an event was
// taken.
HRESULT CCFLAudio::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnSessionStarted: return HandleEvt_OnSessionStarted(pData);
        case Evt_OnSessionEnded: return HandleEvt_OnSessionEnded();
        case Evt_OnMainPanelBeCreated: return HandleEvt_OnMainPanelBeCreated(pData);
        case Evt_OnCnnClose: return HandleEvt_OnCnnClose();
        case Evt_OnAudioStartFinish: return HandleEvt_OnAudioStartFinish(pData);
        case Evt_OnDevBubbleTipEvt: return HandleEvt_OnDevBubbleTipEvt(pData);
        case Evt_OnAudioDeviceEvent: return HandleEvt_OnAudioDeviceEvent(pData);
        case Evt_StartOrStopFunction: return S_OK;  // taken, and nothing to do
        default: return S_OK;
    }
}

// --- IConfAudioLogic ---

HRESULT CCFLAudio::GetAudioCtrl(BOOL* pbMic, BOOL* pbSpeaker) {
    // Either pointer may be null. The values are the switches, not whether a stream is running.
    if (pbMic != nullptr) *pbMic = m_bAudioEncCtrlOn;
    if (pbSpeaker != nullptr) *pbSpeaker = m_bAudioDecCtrlOn;
    return S_OK;
}

// Changes the switches alone: no stream starts or stops here and the volume control is not
// refreshed. StartAudioStream reads the new values the next time it is called.
HRESULT CCFLAudio::SetAudioCtrl(BOOL bMic, BOOL bSpeaker) {
    m_bAudioEncCtrlOn = bMic;
    m_bAudioDecCtrlOn = bSpeaker;
    return S_OK;
}

// Any nonzero value counts as a ban in RefuseMicOpen. A microphone that is already open is not
// stopped here.
HRESULT CCFLAudio::SetAudioBan(LONG nBan) {
    m_isAudioBan = nBan;
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFLAudio[%p], SetAudioBan: m_isAudioBan=%ld", this, m_isAudioBan);
    return S_OK;
}

// --- the engine's audio logic ---

BOOL CCFLAudio::FindAudioLogic(IAVGAudioLogic** ppAudio) const {
    if (ppAudio == nullptr) return FALSE;
    *ppAudio = nullptr;
    CJMComPtr<IConfAVGLogic> spAVLogic;
    CJMComPtr<IAVGSession> spAVSession;
    // The order matters: each step needs the pointer from the one before, and the first failure
    // ends the lookup with *ppAudio still null.
    if (!FindAVLogic(&spAVLogic) || FAILED(spAVLogic->GetAVGSession(&spAVSession)) || !spAVSession) return FALSE;
    // A success code with a null pointer still counts as not found, so callers may use the pointer
    // whenever this returns TRUE.
    return SUCCEEDED(spAVSession->GetAudioLogic(ppAudio, FALSE)) && *ppAudio != nullptr ? TRUE : FALSE;
}

// Without room logic the room counts as not muted.
BOOL CCFLAudio::IsRoomMicOff() {
    CJMComPtr<IAVGRoomLogic> spRoom;
    return GetRoomLogic(&spRoom) && spRoom->GetMicOff() ? TRUE : FALSE;
}

void CCFLAudio::EnumDevice(DWORD dwFlags) {
    // Added to the pending flags, not assigned, and before the call, so that an answer arriving
    // during it sees them. If 3 is pending from the session's start and a microphone restore adds
    // 1, the flags stay 3 and the speaker's request is not lost.
    m_dwEnumFlags |= dwFlags;
    CJMComPtr<IAVGAudioLogic> spAudio;
    if (GetAudioLogic(&spAudio) && m_spEnumCallback) spAudio->EnumDevice(m_spEnumCallback, 0);
}

// --- the session's events ---

HRESULT CCFLAudio::HandleEvt_OnSessionStarted(IJMData*) {
    // Done only while bAudioStarted is unset in the global info. If the microphone is not enabled
    // there, m_bStopEncOnStart keeps the capture stream closed until OnRestoreMic or a state reset
    // clears it.
    if (tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr(); pGlobal != nullptr && !pGlobal->bAudioStarted) {
        pGlobal->bAudioStarted = TRUE;
        if (!pGlobal->bEnableMic) m_bStopEncOnStart = TRUE;
    }
    // A repeated start event stops here. ResetStreamState clears the flag at the session's end or
    // when the connection closes.
    if (m_bAudioStateOn) return S_OK;
    m_bAudioStateOn = TRUE;
    // Read before the enumeration, because its answer may start the streams at once.
    if (!m_bSettingsRead) {
        ReadSettings();
        m_bSettingsRead = TRUE;
    }
    // Marked first, so that an engine answering during the call sees the first enumeration too.
    m_bFirstEnumDev = TRUE;
    // Drops requests left from an earlier session; the next call then makes the flags 1 | 2 = 3.
    m_dwEnumFlags = 0;
    EnumDevice(kEnumMic | kEnumSpeaker);
    InitAudioToolbar();
    UpdateVolumeCtrlState();
    RegisterDeviceState();
    return S_OK;
}

// The engine's argument is ignored: m_dwEnumFlags alone says which directions were asked for.
HRESULT CCFLAudio::OnEnumDeviceCallback(DWORD) {
    CJMComPtr<IAVGAudioLogic> spAudio;
    if (!GetAudioLogic(&spAudio)) return S_OK;
    DWORD dwCount = 0;
    // A count of -1 is this class's mark for "not known yet", so such an answer, like a failed
    // call, leaves the previous count in place.
    if (SUCCEEDED(spAudio->GetRecDeviceCount(&dwCount)) && static_cast<INT>(dwCount) != -1)
        m_nMicCount = static_cast<INT>(dwCount);
    if (SUCCEEDED(spAudio->GetPlayDeviceCount(&dwCount)) && static_cast<INT>(dwCount) != -1)
        m_nSpkCount = static_cast<INT>(dwCount);
    BOOL bStartMic = (m_dwEnumFlags & kEnumMic) != 0 && !m_bStopEncOnStart ? TRUE : FALSE;
    // Room mute is applied here only to the session's first enumeration; later ones go by the
    // pending flags and m_bStopEncOnStart.
    if (m_bFirstEnumDev && IsRoomMicOff()) {
        bStartMic = FALSE;
        m_bAudioEncCtrlOn = FALSE;
        // m_bEncStarting covers a start already asked for that the engine has not yet reported as
        // finished.
        if (spAudio->IsEncStarted() || m_bEncStarting) StopAudioStream(TRUE, FALSE, L"OnEnumDeviceCallback");
        ShowVolumeCtrlMicOff();
        FOLIO_AVLOG(kLogLevel, kTag, L"OnEnumDeviceCallback, isRoomMicOff && m_bFirstEnumDev, set VerticalVol_DevOff");
        UpdateVolumeCtrlState();
    }
    // With flags 3 in a muted room this becomes a start of the speaker alone. With no flags
    // pending, both wishes are FALSE and StartAudioStream returns E_FAIL without starting
    // anything.
    StartAudioStream(bStartMic, (m_dwEnumFlags & kEnumSpeaker) != 0 ? TRUE : FALSE, L"OnEnumDeviceCallback");
    // Cleared only after the start, since the room-mute test above depends on it.
    m_bFirstEnumDev = FALSE;
    m_dwEnumFlags = 0;
    return S_OK;
}

// The switches return to on while both choices become disabled, so no stream can start until a
// choice is set again. Clearing m_bAudioStateOn and m_bSettingsRead lets the next session start
// run in full and read the settings anew.
void CCFLAudio::ResetStreamState() {
    m_bAudioStateOn = FALSE;
    m_bSettingsRead = FALSE;
    m_bStopEncOnStart = FALSE;
    m_bAudioEncCtrlOn = TRUE;
    m_bAudioDecCtrlOn = TRUE;
    SetAudioDevVariant(TRUE, tagAudioDevChoice::kDisabled);
    SetAudioDevVariant(FALSE, tagAudioDevChoice::kDisabled);
}

HRESULT CCFLAudio::HandleEvt_OnSessionEnded() {
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFLAudio[%p], HandleEvt_OnSessionEnded", this);
    ResetStreamState();
    // The ban ends with the session. HandleEvt_OnCnnClose, which also resets the stream state,
    // leaves it standing.
    m_isAudioBan = 0;
    StopAudioStream(TRUE, TRUE, L"OnSessionEnded");
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerLevels);
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerMicEnergy);
    UninitAudioToolbar();
    // Only the playback volume is saved: ResetStreamState has already set both device choices to
    // disabled, so a mask with 2 or 4 would take those values instead of the user's.
    SaveSettings(1);
    UnregisterDeviceState();
    return S_OK;
}

// Resets flags and choices only. The streams, timers and toolbar are released by
// HandleEvt_OnSessionEnded or FinalRelease.
HRESULT CCFLAudio::HandleEvt_OnCnnClose() {
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFLAudio[%p], OnCnnClose", this);
    ResetStreamState();
    return S_OK;
}

HRESULT CCFLAudio::HandleEvt_OnMainPanelBeCreated(IJMData* pData) {
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFLAudio[%p], OnMainPanelBeCreated: m_bAudioStateOn=%ld", this, m_bAudioStateOn);
    // Before the session's audio is on, the choices may still be disabled from an earlier reset;
    // the system default keeps GetMicState and GetSpkState from reporting off for that reason.
    if (!m_bAudioStateOn) {
        SetAudioDevVariant(TRUE, tagAudioDevChoice::kDefault);
        SetAudioDevVariant(FALSE, tagAudioDevChoice::kDefault);
        UpdateVolumeCtrlState();
        // A missing argument reads as 2 and so fails the test below: 0 and 1 raise the event,
        // while an empty bag does not.
        const DWORD dwArg0 = LogicArg::Get(pData, LogicArg::dwArg0, 2);
        const DWORD dwArg1 = LogicArg::Get(pData, LogicArg::dwArg1, 2);
        if (dwArg0 <= 1 && dwArg1 <= 1) RaiseEvent(Evt_OnVideoCountChanged37, nullptr);
    }
    JMTimer::SetTimeout(kSystemMuteDelayMs, m_spTimerCallback, kTimerSystemMute);
    return S_OK;
}

HRESULT CCFLAudio::HandleEvt_OnAudioStartFinish(IJMData* pData) {
    // Both values default to FALSE, so an event without data is handled as a failed microphone
    // start.
    const BOOL bPlayback = LogicArg::Get(pData, LogicArg::bArg0, FALSE);
    const BOOL bOK = LogicArg::Get(pData, LogicArg::bArg1, FALSE);
    if (!bPlayback) {
        m_bEncStarting = FALSE;
        if (!bOK) {
            // Clearing the switch and disabling the choice keeps later starts from retrying the
            // failed microphone. OnRestoreMic sets both again.
            m_bAudioEncCtrlOn = FALSE;
            ShowDevChgTip(kTipStartMicFail);
            SetAudioDevVariant(TRUE, tagAudioDevChoice::kDisabled);
        }
    } else {
        m_bDecStarting = FALSE;
        if (bOK) {
            CJMComPtr<IAVGAudioLogic> spAudio;
            // The volume kept in m_dwLogicPlayVolume is given to the engine only here, once
            // playback has really started.
            if (GetAudioLogic(&spAudio)) spAudio->SetSpkVolume(m_dwLogicPlayVolume);
            CJMComPtr<IConfMainPanelLogic> spMainPanel;
            if (FindMainPanelLogic(&spMainPanel)) UpdateSpeakerButtonAndVolume();
        } else {
            m_bAudioDecCtrlOn = FALSE;
            ShowDevChgTip(kTipStartSpeakerFail);
            SetAudioDevVariant(FALSE, tagAudioDevChoice::kDisabled);
        }
    }
    UpdateVolumeCtrlState();
    FOLIO_AVLOG(kLogLevel, kTag,
                L"CCFLAudio[%p], AudioStartFinish, bPlayback[%d], bOK[%d], bAudioDecCtrlOn[%d], bDecStarting[%d], "
                L"bAudioEncCtrlOn[%d], bEncStarting[%d]",
                this, bPlayback, bOK, m_bAudioDecCtrlOn, m_bDecStarting, m_bAudioEncCtrlOn, m_bEncStarting);
    return S_OK;
}

HRESULT CCFLAudio::OnTimer(DWORD dwTimerId) {
    switch (dwTimerId) {
        case kTimerLevels: UpdateAudioLevels(); break;
        case kTimerSystemMute: CheckSystemMute(); break;
        case kTimerMicEnergy: UpdateMicEnergy(); break;
        default: break;
    }
    return S_OK;
}

// --- the streams ---

CJMStringW CCFLAudio::DevText() const {
    CJMStringW strText;
    // The counts are printed unsigned, so a count not yet known (-1) appears in the log as
    // 4294967295.
    strText.Format(L"input[%lu], output[%lu], Enctype[%d], EncStr[%s], EncVal[%d], Dectype[%d], DecStr[%s], DecVal[%d]",
                   static_cast<DWORD>(m_nMicCount), static_cast<DWORD>(m_nSpkCount), m_micChoice.nKind,
                   m_micChoice.strName.GetString(), m_micChoice.nIndex, m_spkChoice.nKind,
                   m_spkChoice.strName.GetString(), m_spkChoice.nIndex);
    return strText;
}

HRESULT CCFLAudio::StartAudioStream(BOOL bAudioEnc, BOOL bAudioDec, LPCWSTR pszFrom) {
    FOLIO_AVLOG(kLogLevel, kTag,
                L"CCFLAudio[%p], StartAudioStream begin, bAudioEnc[%d], bAudioDec[%d], from[%s], AudioDev[%s], "
                L"bStopEncOnStart[%d], bAudioEncCtrlOn[%d], bAudioDecCtrlOn[%d], bAutoGainVolume[%d]",
                this, bAudioEnc, bAudioDec, pszFrom, DevText(), m_bStopEncOnStart, m_bAudioEncCtrlOn,
                m_bAudioDecCtrlOn, m_bAGC);
    // Both wishes are passed by reference: a refused direction comes back FALSE, with its switch
    // cleared too.
    CheckDevCanUnused(TRUE, bAudioEnc);
    CheckDevCanUnused(FALSE, bAudioDec);
    // Returns before the timers are touched, so a refused request leaves a running level timer
    // alone.
    if (!bAudioEnc && !bAudioDec) return E_FAIL;

    // Read after the checks, which may have cleared the switches. The check does not test the
    // switch itself, so a usable device whose switch is off starts nothing, yet the result is
    // S_OK.
    const BOOL bStartEnc = m_bAudioEncCtrlOn && !m_micChoice.IsDisabled() ? TRUE : FALSE;
    const BOOL bStartDec = m_bAudioDecCtrlOn && !m_spkChoice.IsDisabled() ? TRUE : FALSE;
    FOLIO_AVLOG(kLogLevel, kTag, L"CheckCanStartStream, 输入设备StartEnc[%d], bAudioEncCtrlOn[%d], IsDisable[%d]",
                bStartEnc, m_bAudioEncCtrlOn, m_micChoice.IsDisabled());
    FOLIO_AVLOG(kLogLevel, kTag, L"CheckCanStartStream, 输出设备StartDec[%d], bAudioEncCtrlOn[%d], IsDisable[%d]",
                bStartDec, m_bAudioDecCtrlOn, m_spkChoice.IsDisabled());
    bool bStarted = false;
    if (bAudioEnc && bStartEnc) {
        InternalStartAudioEnc();
        JMTimer::SetInterval(kMicEnergyPeriodMs, m_spTimerCallback, kTimerMicEnergy);
        bStarted = true;
    }
    if (bAudioDec && bStartDec) {
        InternalStartAudioDec();
        bStarted = true;
    }
    // Erased first so that a start begins a fresh 300 ms period. If neither stream was started,
    // the timer stays off.
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerLevels);
    if (bStarted) JMTimer::SetInterval(kLevelsPeriodMs, m_spTimerCallback, kTimerLevels);
    return S_OK;
}

// The switches are left as they are. A caller that wants the direction to stay closed clears its
// switch as well, as OnEnumDeviceCallback does for a muted room.
HRESULT CCFLAudio::StopAudioStream(BOOL bAudioEnc, BOOL bAudioDec, LPCWSTR pszFrom) {
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFLAudio[%p], StopAudioStream | bAudioEnc[%ld], bAudioDec[%ld], from[%s]", this,
                bAudioEnc, bAudioDec, pszFrom);
    if (bAudioEnc) {
        // The speaker's level keeps its timer while only the microphone stops.
        if (bAudioDec) JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerLevels);
        InternalStopAudioEnc();
        JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerMicEnergy);
    }
    if (bAudioDec) InternalStopAudioDec();
    return S_OK;
}

void CCFLAudio::InternalStartAudioEnc() {
    // Set before StartEnc, so that a result delivered during the call clears it and is not
    // overwritten afterwards.
    m_bEncStarting = TRUE;
    CJMComPtr<IAVGAudioLogic> spAudio;
    if (GetAudioLogic(&spAudio)) {
        // The index may be -2, the system default; -1 does not get here because StartAudioStream
        // turns away a disabled choice.
        if (m_micChoice.nKind == tagAudioDevChoice::kByName)
            spAudio->SetRecDevice(m_micChoice.strName.GetString());
        else
            spAudio->SetRecDeviceIndex(m_micChoice.nIndex);
        spAudio->SetAGC(m_bAGC);
        spAudio->StartEnc();
    }
    // Reports that a start was asked for. Whether it worked is known only in
    // HandleEvt_OnAudioStartFinish.
    RaiseReportField(TRUE, TRUE);
}

void CCFLAudio::InternalStartAudioDec() {
    // Set before StartDec for the same reason as the capture flag. The playback volume is not set
    // here but after the engine reports success.
    m_bDecStarting = TRUE;
    CJMComPtr<IAVGAudioLogic> spAudio;
    if (GetAudioLogic(&spAudio)) {
        if (m_spkChoice.nKind == tagAudioDevChoice::kByName)
            spAudio->SetPlayDevice(m_spkChoice.strName.GetString());
        else
            spAudio->SetPlayDeviceIndex(m_spkChoice.nIndex);
        spAudio->StartDec();
    }
    RaiseReportField(FALSE, TRUE);
}

void CCFLAudio::InternalStopAudioEnc() {
    // Clears the flag even if the start never finished, so the stream no longer counts as
    // starting.
    m_bEncStarting = FALSE;
    CJMComPtr<IAVGAudioLogic> spAudio;
    if (FindAudioLogic(&spAudio)) spAudio->StopEnc();
    RaiseReportField(TRUE, FALSE);
}

void CCFLAudio::InternalStopAudioDec() {
    m_bDecStarting = FALSE;
    CJMComPtr<IAVGAudioLogic> spAudio;
    if (FindAudioLogic(&spAudio)) spAudio->StopDec();
    RaiseReportField(FALSE, FALSE);
}

void CCFLAudio::RaiseReportField(BOOL bMic, BOOL bStart) {
    CJMComPtr<IJMData> spArg = Util::Data::NewData();
    // If no bag can be made the event still goes out, with null data.
    if (spArg) {
        spArg->SetWord("wReportField", kReportFieldAudio);
        spArg->SetBool("bMic", bMic);
        spArg->SetBool("bStart", bStart);
    }
    RaiseEvent(Evt_OnReportField, spArg);
}

// --- the devices ---

void CCFLAudio::CheckDevCanUnused(BOOL bEnc, BOOL& bWish) {
    // A direction nobody asked for keeps its switch: starting only the speaker cannot turn the
    // microphone's off.
    if (!bWish) return;
    // Only a count of 0 means no device. With -1, not counted yet, the check goes on to the
    // choice.
    const INT nCount = bEnc ? m_nMicCount : m_nSpkCount;
    const tagAudioDevChoice& choice = bEnc ? m_micChoice : m_spkChoice;
    bool bRefused = true;
    if (nCount == 0)
        FOLIO_AVLOG(kLogLevel, kTag, L"CheckDevCanUnused, 没有Enc[%d]设备", bEnc);
    else if (choice.IsDisabled())
        FOLIO_AVLOG(kLogLevel, kTag, L"CheckDevCanUnused, Enc[%d]设备被禁用", bEnc);
    else if (bEnc && m_bStopEncOnStart)
        FOLIO_AVLOG(kLogLevel, kTag, L"CheckDevCanUnused, 上次选择不启用");
    else
        bRefused = false;
    // The switch falls together with the wish, so the direction stays off until something turns
    // the switch on again.
    if (bRefused) {
        bWish = FALSE;
        (bEnc ? m_bAudioEncCtrlOn : m_bAudioDecCtrlOn) = FALSE;
    } else {
        FOLIO_AVLOG(kLogLevel, kTag, L"CheckDevCanUnused, 可以使用, EncCtrlOn[%d], DecCtrlOn[%d]", m_bAudioEncCtrlOn,
                    m_bAudioDecCtrlOn);
    }
    UpdateVolumeCtrlState();
}

// Also takes the special values -1 (disabled) and -2 (system default). The name is emptied so that
// no old device name stays beside an index.
void CCFLAudio::SetAudioDevVariant(BOOL bEnc, INT nIndex) {
    tagAudioDevChoice& choice = bEnc ? m_micChoice : m_spkChoice;
    choice.nKind = tagAudioDevChoice::kByIndex;
    choice.nIndex = nIndex;
    choice.strName.Empty();
    FOLIO_AVLOG(kLogLevel, kTag, L"SetAudioDevVariant, bEnc[%d], id[%d]", bEnc, nIndex);
}

// A choice by name never counts as disabled, since IsDisabled asks for the by-index kind.
void CCFLAudio::SetAudioDevVariant(BOOL bEnc, const CJMStringW& strName) {
    tagAudioDevChoice& choice = bEnc ? m_micChoice : m_spkChoice;
    choice.nKind = tagAudioDevChoice::kByName;
    choice.nIndex = tagAudioDevChoice::kNamed;
    choice.strName = strName;
    FOLIO_AVLOG(kLogLevel, kTag, L"SetAudioDevVariant, bEnc[%d], str[%s], id[%d]", bEnc, choice.strName,
                choice.nIndex);
}

// The device count is tested before the user's settings, so a missing device is reported as none,
// not off. With one microphone, the default choice and the switch on, a set m_bStopEncOnStart
// still gives kDevOff.
WORD CCFLAudio::GetMicState() const {
    if (m_nMicCount == -1) return kDevUnknown;
    if (m_nMicCount == 0) return kDevNone;
    if (m_micChoice.IsDisabled()) return kDevOff;
    return !m_bAudioEncCtrlOn || m_bStopEncOnStart ? kDevOff : kDevOn;
}

WORD CCFLAudio::GetSpkState() const {
    if (m_nSpkCount == -1) return kDevUnknown;
    if (m_nSpkCount == 0) return kDevNone;
    // The system's mute shows the speaker as off without changing m_bAudioDecCtrlOn, so the user's
    // own switch is kept when the mute ends.
    if (m_spkChoice.IsDisabled() || m_bSystemMute) return kDevOff;
    return !m_bAudioDecCtrlOn ? kDevOff : kDevOn;
}

void CCFLAudio::ShowDevChgTip(INT nType) {
    tagDevBubbleTipText tip;
    GetDevBubbleTipText(nType, &tip);
    CJMComPtr<IJMData> spArg = Util::Data::NewData();
    if (spArg) {
        spArg->SetBool("bShowOrDestroy", TRUE);
        spArg->SetInt("nPosType", ConfUtil::Misc::GetRangeLevel(nType));
        spArg->SetInt("nBubbleTipType", nType);
        spArg->SetString("bsText", tip.strText.GetString());
        spArg->SetString("bsLinkText", tip.strLinkText.GetString());
        // A tip without its own show time gets 5000 ms.
        spArg->SetInt("nInterval", tip.dwShowTime != 0 ? static_cast<INT>(tip.dwShowTime) : kTipShowMs);
    }
    RaiseEvent(Evt_OnBubbleTip, spArg);
}

// The bag carries only the position worked out from the type, not the type itself.
void CCFLAudio::RemoveDevChgTip(INT nType) {
    CJMComPtr<IJMData> spArg = Util::Data::NewData();
    if (spArg) {
        spArg->SetBool("bShowOrDestroy", FALSE);
        spArg->SetInt("nPosType", ConfUtil::Misc::GetRangeLevel(nType));
    }
    RaiseEvent(Evt_OnBubbleTip, spArg);
}

// --- the user's microphone and speaker ---

BOOL CCFLAudio::RefuseMicOpen() {
    const BOOL bRoomMicOff = IsRoomMicOff();
    if (bRoomMicOff) FOLIO_AVLOG(kLogLevel, kTag, L"CCFLAudio[%p],IsRoomMicOff = TRUE。全员静音中，不允许开麦", this);
    // A group's administrator or creator passes both the room's mute and a personal ban. The role
    // is looked up only when one of the two applies.
    if ((!bRoomMicOff && m_isAudioBan == 0) || IsSelfGroupAdminOrCreator(GetUin())) return FALSE;
    ShowVolumeCtrlMicOff();
    UpdateVolumeCtrlState();
    // Reported for the room's mute only, not for a personal ban.
    if (bRoomMicOff) Util::DataReport2::DataReport(kReportRoomMicOff, 1, 0, nullptr, nullptr, kReportChannel);
    CJMComPtr<IUnknown> spParent;
    CJMComPtr<IConfSession> spSession;
    // The box's parent is the session's control or, failing that, the chat frame. If neither is
    // found, the parent stays null.
    if (GetSession(&spSession) && (FAILED(spSession->GetControl(&spParent)) || !spParent)) {
        CJMComPtr<IZKWin> spChatFrame;
        if (SUCCEEDED(ConfUtil::GetChatFrameWin(GetUin(), GetChatType(), &spChatFrame)) && spChatFrame)
            spParent = spChatFrame.p();
    }
    // When the room's mute and a personal ban both apply, the text about the room is shown.
    Util::Misc::MessageBoxW(spParent, LoadPluginString(bRoomMicOff ? kIdsRoomMuted : kIdsBanned).GetString(),
                            LoadPluginString(kIdsBoxTitle).GetString(), MB_OK);
    return TRUE;
}

HRESULT CCFLAudio::OnRestoreMic(BOOL* pbHandled) {
    // A null pbHandled means the request is carried out unconditionally.
    if (pbHandled != nullptr) {
        if (*pbHandled) return S_OK;
        *pbHandled = TRUE;
    }
    // The choice, the switch and m_bStopEncOnStart must all be set before EnumDevice: the start
    // check reads all three, and the answer may come during the call.
    SetAudioDevVariant(TRUE, tagAudioDevChoice::kDefault);
    m_bAudioEncCtrlOn = TRUE;
    m_bStopEncOnStart = FALSE;
    // The stream is not started here but by the enumeration's answer. The fresh count matters: an
    // old count of 0 would make the check refuse a microphone plugged in since.
    EnumDevice(kEnumMic);
    // Mask 2 stores the capture choice just set to the default and leaves the other settings
    // alone.
    SaveSettings(2);
    UpdateVolumeCtrlState();
    return S_OK;
}

HRESULT CCFLAudio::OnRestoreSpeaker(BOOL* pbHandled) {
    if (pbHandled != nullptr) {
        if (*pbHandled) return S_OK;
        *pbHandled = TRUE;
    }
    // Asks the device service to lift the system's mute before playback is started. m_bSystemMute
    // itself is not changed here.
    if (m_bSystemMute) {
        CJMComPtr<IAVDeviceStateMgr> spDeviceMgr;
        if (Util::Core::GetService(com::IidOf<IAVDeviceStateMgr>(), spDeviceMgr.ppv()) && spDeviceMgr)
            spDeviceMgr->ClearSystemMute();
    }
    // Must come before the start, which skips a direction whose switch is off. If the device check
    // refuses the speaker, it clears the switch again.
    m_bAudioDecCtrlOn = TRUE;
    // Unlike the microphone's restore, this starts at once, using the counts from the last
    // enumeration.
    StartAudioStream(FALSE, TRUE, L"OnRestoreSpeaker");
    UpdateVolumeCtrlState();
    return S_OK;
}

// --- IJMAVDeviceStateLogicSink ---

HRESULT CCFLAudio::OnAVDeviceStateChanged(ULONGLONG u64Uin, DWORD dwEvt, BOOL bState, LPCWSTR strGUID,
                                          INT nDeviceNum) {
    // Fetched only to test that the engine's audio logic is there; without it the notice is
    // dropped with S_FALSE.
    CJMComPtr<IAVGAudioLogic> spAudio;
    if (!GetAudioLogic(&spAudio)) return S_FALSE;
    OnDeviceStateChanged(u64Uin, dwEvt, bState, strGUID, nDeviceNum);
    return S_OK;
}

HRESULT CCFLAudio::OnStartNewDevice(ULONGLONG u64Uin, DWORD dwDeviceType, BOOL bDefaultDev, LPCWSTR bsDevPath) {
    // The same test as in OnAVDeviceStateChanged: a new device is not handled while the engine has
    // no audio logic.
    CJMComPtr<IAVGAudioLogic> spAudio;
    if (!GetAudioLogic(&spAudio)) return S_FALSE;
    OnNewDeviceStarted(u64Uin, dwDeviceType, bDefaultDev, bsDevPath);
    return S_OK;
}
