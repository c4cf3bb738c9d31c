// The audio/video devices as the host follows them: the device-state logic a session keeps
// (hot-plug and new-device notices per session account) and the host's device-state service.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

// Told of the devices of one session account.
struct IJMAVDeviceStateLogicSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnAVDeviceStateChanged(ULONGLONG u64Uin, DWORD dwEvt, BOOL bState,
                                                             LPCWSTR strGUID, INT nDeviceNum) = 0;
    // dwDeviceType 0 video, 1 speaker, 2 microphone.
    virtual HRESULT STDMETHODCALLTYPE OnStartNewDevice(ULONGLONG u64Uin, DWORD dwDeviceType, BOOL bDefaultDev,
                                                       LPCWSTR bsDevPath) = 0;
};
FOLIO_DECLARE_IID(IJMAVDeviceStateLogicSink, "{3C8A51E4-0D2B-47F6-A9E1-6B72D4C0F201}");

// What a session registers: its sink (not held: the session is removed before its sink goes)
// and the devices in use.
struct tagSinkInfo {
    IJMAVDeviceStateLogicSink* pSink = nullptr;
    CJMStringW strPlayDevice;
    CJMStringW strRecDevice;
};

// Made by CreateAVDeviceStateLogic and given back to DestroyAVDeviceStateLogic.
class CJMAVDeviceStateLogic {
public:
    FOLIO_EXPORT static CJMAVDeviceStateLogic* CreateAVDeviceStateLogic();
    FOLIO_EXPORT static void DestroyAVDeviceStateLogic(CJMAVDeviceStateLogic* pLogic);

    // FALSE for a null sink.
    virtual BOOL AddSession(ULONGLONG u64Uin, const tagSinkInfo& info) = 0;
    virtual BOOL RemoveSession(ULONGLONG u64Uin) = 0;
    // Starts the new device of that type for the session; its sink hears OnStartNewDevice.
    // FALSE for a session not added.
    virtual BOOL StartNewDevice(ULONGLONG u64Uin, DWORD dwDeviceType, BOOL bDefaultDev) = 0;

protected:
    virtual ~CJMAVDeviceStateLogic() = default;
};

// The host's volume notices (slider moves, mute changes of the system).
struct IVolumeNotificationSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnVolumeNotification(DWORD dwType, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IVolumeNotificationSink, "{3C8A51E4-0D2B-47F6-A9E1-6B72D4C0F202}");

// A session's answers to the host's restore requests; each does nothing when *pbHandled is
// set already and sets it when it acted. A logic answers the devices it owns (E_NOTIMPL for
// the others).
struct IAVDeviceHandle : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnRestoreMic(BOOL* pbHandled) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnRestoreSpeaker(BOOL* pbHandled) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnRestoreCamera(BOOL* pbHandled) = 0;
};
FOLIO_DECLARE_IID(IAVDeviceHandle, "{3C8A51E4-0D2B-47F6-A9E1-6B72D4C0F203}");

// The host's device-state service, reached by this id.
struct IAVDeviceStateMgr : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddVolumeNotificationSink(IVolumeNotificationSink* pSink) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveVolumeNotificationSink(IVolumeNotificationSink* pSink) = 0;
    // A session account may have several handles (its audio and its camera).
    virtual HRESULT STDMETHODCALLTYPE AdviseDeviceHandle(ULONGLONG u64Uin, IAVDeviceHandle* pHandle) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnadviseDeviceHandle(ULONGLONG u64Uin, IAVDeviceHandle* pHandle) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSystemMute(BOOL* pbMute) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearSystemMute() = 0;
    // A device state code of the session (device 0 host tips, 1 microphone, 2 speaker, 3 camera).
    virtual HRESULT STDMETHODCALLTYPE SetDeviceState(ULONGLONG u64Uin, DWORD dwDevice, DWORD dwCode,
                                                     DWORD dwReserved) = 0;
};
FOLIO_DECLARE_IID(IAVDeviceStateMgr, "{9A8B24AE-A775-4225-9331-8E6733FB6540}");
