// CCFLAudio: the member's own audio in a conference. It opens and closes the capture stream
// (microphone, the engine's encoder) and the playback stream (speaker, decoder), keeps the
// user's microphone and speaker switches and the device choices, refuses to open the
// microphone while the room mutes everybody or the member is banned, and tells the session
// what happened (events 36, 37 and the device tips of event 42).
//
// The streams start when the engine answers the device enumeration asked at the session's
// start. The devices (the device-state logic the audio logic keeps for the session, hot-plug,
// the device codes told to the host) and the stored settings are CFLAudioDevices.cpp; the
// volume control's levels and states are CFLAudioVolume.cpp.
#pragma once

#include "ConfLogic.h"
#include "TConfBaseLogic.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/VolumeNotificationSink.h"
#include "base/adapters/AVDeviceHandleSink.h"
#include "base/adapters/AVGEnumDeviceCallback.h"
#include "calyx/AVDeviceState.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMString.h"

// One direction's device choice: by index (kind 3; -1 disabled, -2 the system default) or by
// name (kind 6, index -3).
struct tagAudioDevChoice {
    static constexpr INT kByIndex = 3;
    static constexpr INT kByName = 6;
    static constexpr INT kDisabled = -1;
    static constexpr INT kDefault = -2;
    static constexpr INT kNamed = -3;

    INT nKind = kByIndex;
    INT nIndex = kDefault;
    CJMStringW strName;

    bool IsDisabled() const { return nKind == kByIndex && nIndex == kDisabled; }
};

class CCFLAudio : public com::CComObjectRootEx,
                  public TConfBaseLogic<IConfAudioLogic>,
                  public IJMAVDeviceStateLogicSink,
                  public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLAudio, IConfAudioLogic, com::Via<IConfBaseLogic, IConfAudioLogic>,
                  com::Via<IDispatch, IConfAudioLogic>, IJMAVDeviceStateLogicSink, IProvideClassInfo)

    enum : DWORD {
        kTimerLevels = 1,      // the live levels, every 300 ms while a stream runs
        kTimerSystemMute = 2,  // once, 2000 ms after the panel's creation
        kTimerMicEnergy = 3,   // the microphone's energy, every 200 ms while it runs
    };
    static constexpr DWORD kLevelsPeriodMs = 300;
    static constexpr DWORD kSystemMuteDelayMs = 2000;
    static constexpr DWORD kMicEnergyPeriodMs = 200;

    // Device states of the volume control: 0 on, 1 off, 2 no device, 3 not known yet.
    enum EDevState : WORD { kDevOn = 0, kDevOff = 1, kDevNone = 2, kDevUnknown = 3 };

    CCFLAudio();
    // The teardown: both streams stopped, the control and the timers let go, the adapters unbound.
    void FinalRelease();

    // --- IConfBaseLogic, IConfAudioLogic ---
    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetAudioCtrl(BOOL* pbMic, BOOL* pbSpeaker) override;
    HRESULT STDMETHODCALLTYPE SetAudioCtrl(BOOL bMic, BOOL bSpeaker) override;
    HRESULT STDMETHODCALLTYPE SetAudioBan(LONG nBan) override;
    LONG STDMETHODCALLTYPE GetAudioBan() override { return m_isAudioBan; }

    // --- IJMAVDeviceStateLogicSink: 1 without the engine's audio logic, else 0 ---
    HRESULT STDMETHODCALLTYPE OnAVDeviceStateChanged(ULONGLONG u64Uin, DWORD dwEvt, BOOL bState, LPCWSTR strGUID,
                                                     INT nDeviceNum) override;
    HRESULT STDMETHODCALLTYPE OnStartNewDevice(ULONGLONG u64Uin, DWORD dwDeviceType, BOOL bDefaultDev,
                                               LPCWSTR bsDevPath) override;

    // The host's volume notice (through the device service's volume sink): type 0, the
    // system's mute in "bMute", refreshes the speaker button, the states and the volume.
    HRESULT OnVolumeNotification(DWORD dwType, IJMData* pData);
    // An event of a volume control (its id, the control that raised it, its bag): this
    // session's own, or another one's handed on.
    HRESULT OnVolumeCtrlEvent(DWORD dwEventId, IZKElement* pSource, IJMData* pData);

    // Opens or closes the streams asked for (the caller's tag goes to the log). E_FAIL when the
    // device check leaves neither.
    HRESULT StartAudioStream(BOOL bAudioEnc, BOOL bAudioDec, LPCWSTR pszFrom);
    HRESULT StopAudioStream(BOOL bAudioEnc, BOOL bAudioDec, LPCWSTR pszFrom);

    // Asked before the user's microphone opens: TRUE (and the box shown) when the room mutes
    // everybody or the member is banned and the member is no administrator or owner of the group.
    BOOL RefuseMicOpen();

    // The device service's and the volume control's restore requests; nothing when *pbHandled
    // is set already, else they set it.
    HRESULT OnRestoreMic(BOOL* pbHandled);
    HRESULT OnRestoreSpeaker(BOOL* pbHandled);

    // The enumeration's answer: counts, then the streams the pending flags allow.
    HRESULT OnEnumDeviceCallback(DWORD dwFlags);

    // The volume control's device states (computed now).
    WORD GetMicState() const;
    WORD GetSpkState() const;

    // Read by the tests.
    BOOL IsEncStarting() const { return m_bEncStarting; }
    BOOL IsDecStarting() const { return m_bDecStarting; }
    BOOL IsAudioEncCtrlOn() const { return m_bAudioEncCtrlOn; }
    BOOL IsAudioDecCtrlOn() const { return m_bAudioDecCtrlOn; }
    BOOL IsAGC() const { return m_bAGC; }
    DWORD LogicPlayVolume() const { return m_dwLogicPlayVolume; }
    BOOL IsSystemMute() const { return m_bSystemMute; }
    BOOL IsStopEncOnStart() const { return m_bStopEncOnStart; }
    DWORD EnumFlags() const { return m_dwEnumFlags; }
    const tagAudioDevChoice& MicChoice() const { return m_micChoice; }
    const tagAudioDevChoice& SpkChoice() const { return m_spkChoice; }
    INT MicCount() const { return m_nMicCount; }
    INT SpkCount() const { return m_nSpkCount; }
    IJMTimerCallback* TimerCallback() const { return m_spTimerCallback.p(); }

private:
    HRESULT HandleEvt_OnSessionStarted(IJMData* pData);
    HRESULT HandleEvt_OnSessionEnded();
    HRESULT HandleEvt_OnMainPanelBeCreated(IJMData* pData);
    HRESULT HandleEvt_OnCnnClose();
    HRESULT HandleEvt_OnAudioStartFinish(IJMData* pData);
    HRESULT OnTimer(DWORD dwTimerId);

    void InternalStartAudioEnc();
    void InternalStartAudioDec();
    void InternalStopAudioEnc();
    void InternalStopAudioDec();
    void RaiseReportField(BOOL bMic, BOOL bStart);
    // The device check of one wished direction: clears the wish and the switch when it may not
    // start.
    void CheckDevCanUnused(BOOL bEnc, BOOL& bWish);
    void SetAudioDevVariant(BOOL bEnc, INT nIndex);
    void SetAudioDevVariant(BOOL bEnc, const CJMStringW& strName);
    CJMStringW DevText() const;
    // Shows the device bubble tip of that type (event 42).
    void ShowDevChgTip(INT nType);
    void RemoveDevChgTip(INT nType);
    void ResetStreamState();
    BOOL FindAudioLogic(IAVGAudioLogic** ppAudio) const;
    BOOL IsRoomMicOff();
    void EnumDevice(DWORD dwFlags);

    // --- the device-state logic (which the audio logic keeps for the session), hot-plug and the
    // stored settings (CFLAudioDevices.cpp) ---
    // The session with the device-state logic and the host's device service, and its end.
    void RegisterDeviceState();
    void UnregisterDeviceState();
    void OnDeviceStateChanged(ULONGLONG u64Uin, DWORD dwEvt, BOOL bState, LPCWSTR strGUID, INT nDeviceNum);
    void OnNewDeviceStarted(ULONGLONG u64Uin, DWORD dwDeviceType, BOOL bDefaultDev, LPCWSTR bsDevPath);
    void MicDevDetectEvt(BOOL bPlugIn, INT nDeviceNum, const CJMStringW& strGUID);
    void StartNewMicDevice(BOOL bDefaultDev);
    void StartNewDevice(DWORD dwDeviceType, BOOL bDefaultDev);
    HRESULT HandleEvt_OnDevBubbleTipEvt(IJMData* pData);
    // Both device states to the host's device service as its codes.
    void SendDeviceStates();
    void ReadSettings();
    // Mask 1 the playback volume, 2 the capture choice, 4 the playback choice.
    void SaveSettings(DWORD dwMask);

    // --- the volume control, its levels and states (CFLAudioVolume.cpp) ---
    void InitAudioToolbar();
    BOOL InitVolumeCtrl();
    void UninitAudioToolbar();
    // Computes both device states, tells the host and the control, raises 63.
    void UpdateVolumeCtrlState();
    void ShowVolumeCtrlMicOff();
    // The speaker button and the playback volume on the control, after a playback start or a
    // change of the system mute.
    void UpdateSpeakerButtonAndVolume();
    HRESULT HandleEvt_OnAudioDeviceEvent(IJMData* pData);
    // TRUE when the element belongs to this session's main panel (its own volume control).
    BOOL IsOwnPanelSource(IZKElement* pSource) const;
    // The device state code of the microphone (or the speaker) to the host's device service.
    void SendDeviceCode(BOOL bMic);
    void RaiseVolumeSync(IJMData* pData);
    HRESULT UpdateAudioLevels();
    void CheckSystemMute();
    HRESULT UpdateMicEnergy();

    BOOL m_bAudioStateOn = FALSE;
    BOOL m_bEncStarting = FALSE;
    BOOL m_bDecStarting = FALSE;
    BOOL m_bSettingsRead = FALSE;
    BOOL m_bAudioEncCtrlOn = TRUE;
    BOOL m_bAudioDecCtrlOn = TRUE;
    DWORD m_dwEnumFlags = 0;  // bit 0 microphone, bit 1 speaker
    BOOL m_bFirstEnumDev = FALSE;
    DWORD m_dwLogicPlayVolume = 100;
    BOOL m_bAGC = TRUE;
    BOOL m_bStopEncOnStart = FALSE;
    LONG m_isAudioBan = 0;
    BOOL m_bSystemMute = FALSE;

    INT m_nMicCount = -1;
    INT m_nSpkCount = -1;
    tagAudioDevChoice m_micChoice;
    tagAudioDevChoice m_spkChoice;

    CJMAVDeviceStateLogic* m_pDevStateLogic = nullptr;
    BOOL m_bDeviceServiceAdvised = FALSE;

    CJMTimerCallbackPtr<CCFLAudio> m_spTimerCallback{this};
    CVolumeNotificationSinkPtr<CCFLAudio> m_spVolumeSink{this};
    CAVGEnumDeviceCallbackPtr<CCFLAudio> m_spEnumCallback{this};
    CAVDeviceHandleSinkPtr<CCFLAudio> m_spDeviceHandle{this};
    // The volume control's events.
    CZKEventListenerHelper<CCFLAudio> m_listenerHelper{this};
};

FOLIO_DEFINE_GUID(CLSID_CFLAudio, "{35F3E77C-F9B4-49BB-835A-4325CCCB7E84}");
