// The devices of the audio logic: the device-state logic it keeps for the session (also for the
// cameras), hot-plug of microphones and speakers, the new-device answers, the device codes told
// to the host's device service, and the audio settings of the user-settings store.
#include <new>

#include "ConfDeviceMarkers.h"
#include "ConfLogicEvents.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/UserSettings.h"
#include "logic/audio/CFLAudio.h"
#include "logic/base/ConfLogicHelpers.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CCFLAudio";
constexpr int kLogLevel = 2;

constexpr LPCWSTR kKeyRecDev = L"strAudioRecDevId";
constexpr LPCWSTR kKeyPlayDev = L"strAudioPlyDevId";
constexpr LPCWSTR kKeyAGC = L"AGC";
constexpr LPCWSTR kKeyPlayVolume = L"LogicPlayVolume";

// SaveSettings takes these as a bit mask, so one call can write several keys: 1 | 4 = 5 stores the
// volume and the speaker and leaves the microphone's key alone.
constexpr DWORD kSaveVolume = 1;
constexpr DWORD kSaveRecDev = 2;
constexpr DWORD kSavePlayDev = 4;

// OnAVDeviceStateChanged's kinds.
constexpr DWORD kEvtVideo = 0;
constexpr DWORD kEvtSpeakers = 1;
constexpr DWORD kEvtNewSpeaker = 2;
constexpr DWORD kEvtMicrophones = 3;

// StartNewDevice's device types.
constexpr DWORD kNewVideo = 0;
constexpr DWORD kNewSpeaker = 1;
constexpr DWORD kNewMic = 2;

// The host's devices of the device codes.
constexpr DWORD kHostMic = 1;
constexpr DWORD kHostSpeaker = 2;

constexpr DWORD kEnumMic = 1;
constexpr DWORD kEnumSpeaker = 2;

// Device tips: a new microphone to use, the microphone in use removed, the microphone or the
// speaker did not start; the camera's tips of event 41.
constexpr INT kTipNewMic = 4;
constexpr INT kTipMicRemoved = 5;
constexpr INT kTipStartSpeakerFail = 10;
constexpr INT kTipNewCamera = 16;
constexpr INT kTipNewCameras = 17;
constexpr INT kTipCameraRemoved = 18;

// Event 40's kinds for the camera logic.
constexpr INT kDeviceEvtChanged = 1;
constexpr INT kDeviceEvtNewDevice = 2;

// A missing store, a failed read and an empty stored value all come back as an empty string.
// ReadSettings relies on this and takes empty as the default device.
CJMStringW ReadSetting(IRegistryService* pSettings, LPCWSTR pszKey) {
    CJMBSTR bsValue;
    if (pSettings == nullptr || FAILED(pSettings->GetString(pszKey, &bsValue, 0))) return CJMStringW();
    return CJMStringW(static_cast<BSTR>(bsValue));
}

}  // namespace

// --- the session's registration ---

void CCFLAudio::RegisterDeviceState() {
    // The logic is created and the session added once. A repeated call goes straight to the device
    // service and does not refresh the device names handed over here.
    if (m_pDevStateLogic == nullptr) {
        m_pDevStateLogic = CJMAVDeviceStateLogic::CreateAVDeviceStateLogic();
        // Leaving here keeps m_bDeviceServiceAdvised unset, so a later call tries both halves
        // again.
        if (m_pDevStateLogic == nullptr) return;
        tagSinkInfo info;
        info.pSink = this;
        info.strPlayDevice = m_spkChoice.strName;
        info.strRecDevice = m_micChoice.strName;
        m_pDevStateLogic->AddSession(GetUin(), info);
    }
    CJMComPtr<IAVDeviceStateMgr> spMgr = GetDeviceStateMgr();
    // The flag stops the volume sink and the device handle from being registered twice. It stays
    // unset while the service cannot be reached, so the registration can still happen on a later
    // call.
    if (!spMgr || m_bDeviceServiceAdvised) return;
    m_bDeviceServiceAdvised = TRUE;
    if (m_spVolumeSink) spMgr->AddVolumeNotificationSink(m_spVolumeSink);
    BOOL bMute = FALSE;
    // If the mute state can't be read, m_bSystemMute keeps the value it had.
    if (SUCCEEDED(spMgr->GetSystemMute(&bMute))) m_bSystemMute = bMute;
    if (m_spDeviceHandle) spMgr->AdviseDeviceHandle(GetUin(), m_spDeviceHandle);
}

void CCFLAudio::UnregisterDeviceState() {
    // The two halves are undone independently, since the logic can exist without the service
    // having been reached.
    if (m_pDevStateLogic != nullptr) {
        CJMAVDeviceStateLogic* const pLogic = m_pDevStateLogic;
        // The member is cleared before the session is removed, so a StartNewDevice call that
        // arrives during the teardown finds null and does nothing.
        m_pDevStateLogic = nullptr;
        pLogic->RemoveSession(GetUin());
        CJMAVDeviceStateLogic::DestroyAVDeviceStateLogic(pLogic);
    }
    if (!m_bDeviceServiceAdvised) return;
    // Cleared before the service is looked up, so a later RegisterDeviceState registers afresh
    // even when the service can't be found now.
    m_bDeviceServiceAdvised = FALSE;
    if (CJMComPtr<IAVDeviceStateMgr> spMgr = GetDeviceStateMgr()) {
        if (m_spVolumeSink) spMgr->RemoveVolumeNotificationSink(m_spVolumeSink);
        if (m_spDeviceHandle) spMgr->UnadviseDeviceHandle(GetUin(), m_spDeviceHandle);
    }
}

HRESULT CCFLAudio::OnVolumeNotification(DWORD dwType, IJMData* pData) {
    if (dwType != 0 || pData == nullptr) return S_OK;
    // Preloaded with the current state, so a bag without bMute changes nothing.
    BOOL bMute = m_bSystemMute;
    pData->GetBool("bMute", &bMute);
    m_bSystemMute = bMute;
    UpdateSpeakerButtonAndVolume();
    UpdateVolumeCtrlState();
    return S_OK;
}

// --- device codes ---

void CCFLAudio::SendDeviceStates() {
    CJMComPtr<IAVDeviceStateMgr> spMgr = GetDeviceStateMgr();
    if (!spMgr) return;
    const WORD wMic = GetMicState();
    // Code 1 stands unless the microphone is missing (5) or off. Off is split by cause: 3 when the
    // user's choice is the disabled device, 4 otherwise.
    DWORD dwMicCode = 1;
    if (wMic == kDevNone)
        dwMicCode = 5;
    else if (wMic == kDevOff)
        dwMicCode = m_micChoice.IsDisabled() ? 3 : 4;
    spMgr->SetDeviceState(GetUin(), kHostMic, dwMicCode, 0);
    const WORD wSpk = GetSpkState();
    DWORD dwSpkCode = 1;
    // The order of the tests is the priority: a missing speaker wins over the system mute, and the
    // mute wins over a speaker that is off. A speaker switched off under system mute is thus
    // reported as 12, not 10.
    if (wSpk == kDevNone)
        dwSpkCode = 11;
    else if (m_bSystemMute)
        dwSpkCode = 12;
    else if (wSpk == kDevOff)
        dwSpkCode = 10;
    spMgr->SetDeviceState(GetUin(), kHostSpeaker, dwSpkCode, 0);
}

// --- hot-plug ---

void CCFLAudio::OnDeviceStateChanged(ULONGLONG u64Uin, DWORD dwEvt, BOOL bState, LPCWSTR strGUID, INT nDeviceNum) {
    const CJMStringW strId(strGUID != nullptr ? strGUID : L"");
    FOLIO_AVLOG(kLogLevel, kTag,
                L"CCFLAudio[%p], OnAVDeviceStateChanged, ullUin[%I64u], dwEvt[%lu], bState[%d], strGUID[%s], "
                L"nDeviceNum[%d], EncCtrlOn[%d], DecCtrlOn[%d]",
                this, u64Uin, dwEvt, bState, strId.GetString(), nDeviceNum, m_bAudioEncCtrlOn, m_bAudioDecCtrlOn);
    switch (dwEvt) {
        case kEvtVideo: {
            CJMComPtr<IJMData> spData = Util::Data::NewData();
            spData->SetInt("nEvtType", kDeviceEvtChanged);
            spData->SetBool("bState", bState);
            spData->SetString("strGUID", strId.GetString());
            spData->SetInt("nDeviceNum", nDeviceNum);
            RaiseEvent(Evt_OnDeviceEvt, spData);
            // The bag that carried the news is read again for the answer: a listener that wants
            // the new camera started puts bStartNewDev into it. Without that key nothing is
            // started.
            BOOL bStartNewDev = FALSE;
            spData->GetBool("bStartNewDev", &bStartNewDev);
            if (bStartNewDev) StartNewDevice(kNewVideo, FALSE);
            break;
        }
        case kEvtSpeakers:
            // A count of -1 means the number is not known, and the last count is kept.
            if (nDeviceNum != -1) m_nSpkCount = nDeviceNum;
            if (bState) {
                if (nDeviceNum != 0) RemoveDevChgTip(kTipStartSpeakerFail);
                // A count of 1 with bState set means that this speaker is the sole one, so the
                // speaker is switched on. With two or more the switch stays as it was.
                if (nDeviceNum == 1) m_bAudioDecCtrlOn = TRUE;
            }
            EnumDevice(kEnumSpeaker);
            break;
        case kEvtNewSpeaker:
            // TRUE asks for the default speaker, so for this kind strGUID serves the log alone.
            if (bState) StartNewDevice(kNewSpeaker, TRUE);
            break;
        case kEvtMicrophones:
            if (nDeviceNum != -1) m_nMicCount = nDeviceNum;
            // As with the speakers, a sole microphone switches the microphone on; it also
            // withdraws a pending stop of the stream.
            if (bState && nDeviceNum == 1) {
                m_bAudioEncCtrlOn = TRUE;
                m_bStopEncOnStart = FALSE;
            }
            EnumDevice(kEnumMic);
            MicDevDetectEvt(bState, nDeviceNum, strId);
            break;
        default: break;
    }
}

// On removal, the id is compared with the one in the settings store, not with m_micChoice. On
// arrival, the count decides: 1 starts the new microphone at once, 2 or more offers it by a tip,
// and 0 or -1 starts nothing.
void CCFLAudio::MicDevDetectEvt(BOOL bPlugIn, INT nDeviceNum, const CJMStringW& strGUID) {
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFLAudio[%p], MicDevDetectEvt, bPlugIn[%d], nDeviceNum[%d], GUID[%s]", this,
                bPlugIn, nDeviceNum, strGUID.GetString());
    if (!bPlugIn) {
        CJMComPtr<IRegistryService> spSettings;
        GetRegistryService(spSettings);
        const CJMStringW strStored = ReadSetting(spSettings, kKeyRecDev);
        FOLIO_AVLOG(kLogLevel, kTag, L"MicDevDetectEvt MicSrcPath[%s]", strStored.GetString());
        // Withdrawn on each removal, as the microphone the tip offers may be the one that has
        // gone.
        RemoveDevChgTip(kTipNewMic);
        // The fallback to the default device needs another microphone to be left: with a count of
        // 0 there is neither a start nor a tip.
        if (strGUID == strStored && nDeviceNum != 0) {
            StartNewMicDevice(TRUE);
            ShowDevChgTip(kTipMicRemoved);
        }
        return;
    }
    if (nDeviceNum != 0) RemoveDevChgTip(kTipNewMic);
    if (nDeviceNum == 1)
        StartNewMicDevice(FALSE);
    else if (nDeviceNum > 1)
        ShowDevChgTip(kTipNewMic);
}

void CCFLAudio::StartNewMicDevice(BOOL bDefaultDev) {
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFLAudio[%p], StartNewMicDevice, bDefaultDev[%d]", this, bDefaultDev);
    // Switched on ahead of the request, so that the switch is already set when OnNewDeviceStarted
    // opens the microphone's stream.
    m_bAudioEncCtrlOn = TRUE;
    StartNewDevice(kNewMic, bDefaultDev);
}

void CCFLAudio::StartNewDevice(DWORD dwDeviceType, BOOL bDefaultDev) {
    // Before RegisterDeviceState and after UnregisterDeviceState the request is dropped without an
    // error.
    if (m_pDevStateLogic != nullptr) m_pDevStateLogic->StartNewDevice(GetUin(), dwDeviceType, bDefaultDev);
}

// Takes the answer to StartNewDevice. Cameras are passed on to the listeners of the device event;
// for speakers and microphones the choice is changed and stored here.
void CCFLAudio::OnNewDeviceStarted(ULONGLONG u64Uin, DWORD dwDeviceType, BOOL bDefaultDev, LPCWSTR bsDevPath) {
    const CJMStringW strPath(bsDevPath != nullptr ? bsDevPath : L"");
    FOLIO_AVLOG(kLogLevel, kTag,
                L"CCFLAudio[%p], OnStartNewDevice, ullUin[%I64u], dwDeviceType[%lu], bDefaultDev[%d], bsDevPath[%s]",
                this, u64Uin, dwDeviceType, bDefaultDev, strPath.GetString());
    switch (dwDeviceType) {
        case kNewVideo: {
            CJMComPtr<IJMData> spData = Util::Data::NewData();
            spData->SetInt("nEvtType", kDeviceEvtNewDevice);
            spData->SetBool("bDefaultDev", bDefaultDev);
            spData->SetString("bsDevPath", strPath.GetString());
            RaiseEvent(Evt_OnDeviceEvt, spData);
            break;
        }
        case kNewSpeaker:
            if (bDefaultDev)
                SetAudioDevVariant(FALSE, tagAudioDevChoice::kDefault);
            else
                SetAudioDevVariant(FALSE, strPath);
            // SaveSettings writes what the choice holds at that moment, so the choice has to be
            // set first. Unlike the microphone, the speaker gets no stream start here.
            SaveSettings(kSavePlayDev);
            break;
        case kNewMic:
            if (bDefaultDev)
                SetAudioDevVariant(TRUE, tagAudioDevChoice::kDefault);
            else
                SetAudioDevVariant(TRUE, strPath);
            StartAudioStream(TRUE, FALSE, L"OnStartNewDevice_mic");
            SaveSettings(kSaveRecDev);
            break;
        default: break;
    }
}

// Turns a click on a tip into a device start. FALSE takes the new device and TRUE the default one,
// which is why a removed camera leads to TRUE. Types without a case, and a missing argument read
// as 0, do nothing.
HRESULT CCFLAudio::HandleEvt_OnDevBubbleTipEvt(IJMData* pData) {
    const INT nType = LogicArg::Get(pData, LogicArg::nArg0, 0);
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFLAudio[%p], HandleEvt_OnDevBubbleTipEvt, Type[%d]", this, nType);
    switch (nType) {
        case kTipNewMic: StartNewMicDevice(FALSE); break;
        case kTipNewCamera:
        case kTipNewCameras: StartNewDevice(kNewVideo, FALSE); break;
        case kTipCameraRemoved: StartNewDevice(kNewVideo, TRUE); break;
        default: break;
    }
    return S_OK;
}

// --- the stored settings ---

void CCFLAudio::SaveSettings(DWORD dwMask) {
    CJMComPtr<IRegistryService> spSettings;
    if (!GetRegistryService(spSettings)) return;
    // These stay empty for keys outside the mask, so an empty id in the log line below can simply
    // mean that the key was not written.
    CJMStringW strRec, strPlay;
    if ((dwMask & kSaveVolume) != 0) spSettings->SetDWord(kKeyPlayVolume, m_dwLogicPlayVolume, 0);
    if ((dwMask & kSaveRecDev) != 0) {
        // Only a choice by name has a name to store. For the other kinds nIndex tells the disabled
        // marker from the default one.
        if (m_micChoice.nKind == tagAudioDevChoice::kByName)
            strRec = m_micChoice.strName;
        else
            strRec = m_micChoice.nIndex == tagAudioDevChoice::kDisabled ? strDevDiabled : strDevDefault;
        spSettings->SetString(kKeyRecDev, strRec.GetString(), 0);
    }
    if ((dwMask & kSavePlayDev) != 0) {
        // A disabled speaker is never kept across sessions.
        strPlay = m_spkChoice.nKind == tagAudioDevChoice::kByName ? m_spkChoice.strName : strDevDefault;
        spSettings->SetString(kKeyPlayDev, strPlay.GetString(), 0);
    }
    FOLIO_AVLOG(kLogLevel, kTag,
                L"CCFLAudio[%p], UpdateSettings_Save, strAudioRecDevId[%s], strAudioPlyDevId[%s], LogicPlayVolume[%lu]",
                this, strRec.GetString(), strPlay.GetString(), m_dwLogicPlayVolume);
}

void CCFLAudio::ReadSettings() {
    CJMComPtr<IAVGAudioLogic> spAudio;
    // Without the audio logic neither the device choices nor the gain and volume values are
    // touched.
    if (!GetAudioLogic(&spAudio)) {
        FOLIO_AVLOG(kLogLevel, kTag, L"CCFLAudio[%p], , UpdateSettings, pAudioLogic未初始化", this);
        return;
    }
    CJMComPtr<IRegistryService> spSettings;
    // The result may be ignored: with no store ReadSetting returns empty strings, so both devices
    // become the default, AGC goes on and the volume stays as it was.
    GetRegistryService(spSettings);
    const CJMStringW strRec = ReadSetting(spSettings, kKeyRecDev);
    if (strRec.IsEmpty() || strRec == strDevDefault)
        SetAudioDevVariant(TRUE, tagAudioDevChoice::kDefault);
    else if (strRec == strDevDiabled)
        SetAudioDevVariant(TRUE, tagAudioDevChoice::kDisabled);
    else
        SetAudioDevVariant(TRUE, strRec);

    const CJMStringW strPlay = ReadSetting(spSettings, kKeyPlayDev);
    if (strPlay.IsEmpty() || strPlay == strDevDefault || strPlay == strNoDev) {
        SetAudioDevVariant(FALSE, tagAudioDevChoice::kDefault);
    } else if (strPlay == strDevDiabled) {
        // A stored disabled speaker is replaced by the default and written back at once, so the
        // next read finds the default marker.
        SetAudioDevVariant(FALSE, tagAudioDevChoice::kDefault);
        SaveSettings(kSavePlayDev);
    } else {
        SetAudioDevVariant(FALSE, strPlay);
    }

    DWORD dwAGC = 1;
    // A failed read turns AGC on; it goes off only for a stored 0.
    if (!spSettings || FAILED(spSettings->GetDWord(kKeyAGC, &dwAGC, 0))) {
        m_bAGC = TRUE;
        FOLIO_AVLOG(kLogLevel, kTag, L"CCFLAudio[%p], UpdateSettings_Read, Read Registry Failed, Force AGC[%d]", this,
                    m_bAGC);
    } else {
        m_bAGC = dwAGC != 0 ? TRUE : FALSE;
    }
    DWORD dwVolume = m_dwLogicPlayVolume;
    // Taken over only after a successful read, so a failure keeps the current volume. The value is
    // in the engine's units, as SaveSettings wrote it.
    if (spSettings && SUCCEEDED(spSettings->GetDWord(kKeyPlayVolume, &dwVolume, 0))) m_dwLogicPlayVolume = dwVolume;
    FOLIO_AVLOG(kLogLevel, kTag,
                L"CCFLAudio[%p], UpdateSettings_Read, strAudioRecDevId[%s] strAudioPlyDevId[%s], AGC[%d], "
                L"LogicPlayVolume[%lu]",
                this, strRec.GetString(), strPlay.GetString(), m_bAGC, m_dwLogicPlayVolume);
}
