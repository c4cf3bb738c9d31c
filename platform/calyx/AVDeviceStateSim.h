// Control surface of the host's devices: the device-state service (the codes it was told, the
// system mute, the restore requests it plays) and the device-state logics of the sessions
// (hot-plug notices, and what StartNewDevice answers).
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "win/WinTypes.h"

namespace calyx::sim {

// The device-state service for the host core ({9A8B24AE-...}).
FOLIO_EXPORT CJMComPtr<IUnknown> NewAVDeviceStateMgr();

struct DeviceStateCode {
    ULONGLONG u64Uin = 0;
    DWORD dwDevice = 0;  // 0 host tips, 1 microphone, 2 speaker, 3 camera, 8 and 9 the network
    DWORD dwCode = 0;
    DWORD dwReserved = 0;
    friend bool operator==(const DeviceStateCode&, const DeviceStateCode&) = default;
};
// Every SetDeviceState since the last clear, over every service; DeviceStates gives each as
// "uin device code reserved".
FOLIO_EXPORT std::vector<DeviceStateCode> DeviceStateCodes();
FOLIO_EXPORT std::vector<std::string> DeviceStates();
FOLIO_EXPORT void ClearDeviceStateCodes();
FOLIO_EXPORT void ClearDeviceStates();
// What GetSystemMute answers (FALSE at start); ClearSystemMute sets it back to FALSE.
FOLIO_EXPORT void SetSystemMute(BOOL bMute);
FOLIO_EXPORT BOOL SystemMute();
// The sinks and handles registered now.
FOLIO_EXPORT int VolumeSinkCount();
FOLIO_EXPORT int DeviceHandleCount(ULONGLONG u64Uin);
// The host asks the session's handles to restore a device (0 microphone, 1 speaker, 2 camera),
// one after another while none has handled it; TRUE when one did.
FOLIO_EXPORT BOOL RestoreDevice(ULONGLONG u64Uin, DWORD dwDevice);
// The host's volume notice to every sink.
FOLIO_EXPORT void NotifyVolume(DWORD dwType, BOOL bMute);

// A device came (bState TRUE) or went: every session of every device-state logic hears
// OnAVDeviceStateChanged (dwEvt 0 video, 1 speakers, 2 a new default speaker, 3 microphones)
// with the device's id and the number of such devices now.
FOLIO_EXPORT void PlugDevice(DWORD dwEvt, BOOL bState, const std::wstring& strGUID, INT nDeviceNum);
// The device path StartNewDevice answers for a device type (0 video, 1 speaker, 2 microphone).
FOLIO_EXPORT void SetNewDevicePath(DWORD dwDeviceType, const std::wstring& strPath);
// Every StartNewDevice as "uin type bDefault", and the sessions registered now.
FOLIO_EXPORT std::vector<std::string> StartNewDeviceCalls();
FOLIO_EXPORT void ClearStartNewDeviceCalls();
FOLIO_EXPORT int DeviceStateSessionCount();
// The devices the last AddSession named ("play|rec").
FOLIO_EXPORT std::wstring LastSinkInfoDevices();

}  // namespace calyx::sim
