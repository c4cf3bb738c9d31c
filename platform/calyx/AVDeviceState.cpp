/*
 * Plays the host's audio and video devices in memory: one process-wide record takes what the
 * sessions register and report, and the calyx::sim functions read it or change it. Sessions reach
 * it in two ways, through a device-state logic that passes plug and new-device notices to their
 * sinks, and through a COM service that keeps volume sinks, restore handles, the mute flag and
 * state codes. Notices start in the sim functions and run out to those sinks and handles. A
 * callback may register or remove entries, so the senders walk a copy of the list. There is no
 * lock: the calls have to come from one thread.
 */
#include "calyx/AVDeviceState.h"

#include <map>
#include <mutex>
#include <new>
#include <set>
#include <vector>

#include "calyx/AVDeviceStateSim.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "hearth/DataUtil.h"

namespace {

class CDeviceStateLogic;

// The host's device world, shared by the service and the logics; UI thread.
struct DeviceWorld {
    std::vector<calyx::sim::DeviceStateCode> codes;
    BOOL bSystemMute = FALSE;
    std::vector<CJMComPtr<IVolumeNotificationSink>> volumeSinks;
    // A multimap, because one account may advise several handles.
    std::multimap<ULONGLONG, CJMComPtr<IAVDeviceHandle>> handles;
    // Plain pointers that own nothing; the constructor and destructor of the logic keep the set
    // equal to the logics alive.
    std::set<CDeviceStateLogic*> logics;
    std::map<DWORD, std::wstring> newDevicePaths;
    std::vector<std::string> startNewDeviceCalls;
    std::wstring lastSinkDevices;
};

// Created on first use and never deleted, so a logic or service destroyed during process exit
// still finds the record.
DeviceWorld& World() {
    static auto* world = new DeviceWorld;
    return *world;
}

// Sessions by account, each with its sink held while it is registered.
class CDeviceStateLogic final : public CJMAVDeviceStateLogic {
public:
    CDeviceStateLogic() { World().logics.insert(this); }
    ~CDeviceStateLogic() override { World().logics.erase(this); }

    // Adding an account again replaces its sink. A null sink returns before anything is changed,
    // so the earlier session and the recorded devices stay.
    BOOL AddSession(ULONGLONG u64Uin, const tagSinkInfo& info) override {
        if (info.pSink == nullptr) return FALSE;
        m_sessions[u64Uin] = info.pSink;
        // The two names are joined with a bar: "Headset" and "Mic" give "Headset|Mic".
        World().lastSinkDevices = std::wstring(info.strPlayDevice.GetString()) + L"|" + info.strRecDevice.GetString();
        return TRUE;
    }
    BOOL RemoveSession(ULONGLONG u64Uin) override { return m_sessions.erase(u64Uin) != 0 ? TRUE : FALSE; }
    // The call is recorded before the session is looked up, so a request for an unknown account
    // shows in the list although it returns FALSE. Account 10001, type 2 and bDefaultDev 1 give
    // "10001 2 1".
    BOOL StartNewDevice(ULONGLONG u64Uin, DWORD dwDeviceType, BOOL bDefaultDev) override {
        World().startNewDeviceCalls.push_back(std::to_string(u64Uin) + " " + std::to_string(dwDeviceType) + " " +
                                              std::to_string(bDefaultDev));
        auto it = m_sessions.find(u64Uin);
        if (it == m_sessions.end()) return FALSE;
        CJMComPtr<IJMAVDeviceStateLogicSink> spSink = it->second;  // the sink may remove the session
        // The default device is told as an empty path. A type with no path set gives an empty
        // string too, as the map lookup adds an empty entry for it.
        const std::wstring strPath = bDefaultDev ? std::wstring() : World().newDevicePaths[dwDeviceType];
        spSink->OnStartNewDevice(u64Uin, dwDeviceType, bDefaultDev, strPath.c_str());
        return TRUE;
    }

    // Every session hears the notice.
    void Plug(DWORD dwEvt, BOOL bState, const std::wstring& strGUID, INT nDeviceNum) {
        // The sinks run foreign code that can add or remove sessions, which would invalidate
        // iterators of m_sessions. The walk therefore uses a copy, and each entry is checked
        // against the live map before its sink is touched. A session whose sink was replaced
        // meanwhile is skipped, and one added during the walk misses this notice.
        const auto sessions = m_sessions;
        for (const auto& [u64Uin, pSink] : sessions) {
            auto it = m_sessions.find(u64Uin);
            if (it == m_sessions.end() || it->second != pSink) continue;  // removed meanwhile
            CJMComPtr<IJMAVDeviceStateLogicSink> spSink(pSink);  // the sink may remove the session
            spSink->OnAVDeviceStateChanged(u64Uin, dwEvt, bState, strGUID.c_str(), nDeviceNum);
        }
    }
    int SessionCount() const { return static_cast<int>(m_sessions.size()); }

private:
    std::map<ULONGLONG, IJMAVDeviceStateLogicSink*> m_sessions;  // not held
};

class CDeviceStateMgr : public com::CComObjectRootEx, public IAVDeviceStateMgr {
public:
    FOLIO_COM_MAP(CDeviceStateMgr, IAVDeviceStateMgr)

    HRESULT STDMETHODCALLTYPE AddVolumeNotificationSink(IVolumeNotificationSink* pSink) override {
        if (pSink == nullptr) return E_POINTER;
        World().volumeSinks.emplace_back(pSink);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RemoveVolumeNotificationSink(IVolumeNotificationSink* pSink) override {
        auto& sinks = World().volumeSinks;
        const auto before = sinks.size();
        // Removes every entry of this sink, so a sink added twice is gone after one call. S_FALSE
        // means that it was not in the list.
        std::erase_if(sinks, [&](const auto& sp) { return sp.p() == pSink; });
        return sinks.size() != before ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE AdviseDeviceHandle(ULONGLONG u64Uin, IAVDeviceHandle* pHandle) override {
        if (pHandle == nullptr) return E_POINTER;
        World().handles.emplace(u64Uin, pHandle);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnadviseDeviceHandle(ULONGLONG u64Uin, IAVDeviceHandle* pHandle) override {
        auto range = World().handles.equal_range(u64Uin);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second.p() != pHandle) continue;
            // Takes out a single registration, unlike the volume sinks: a handle advised twice
            // needs two calls. The erase invalidates the iterator, so the loop has to end here.
            World().handles.erase(it);
            return S_OK;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE GetSystemMute(BOOL* pbMute) override {
        if (pbMute == nullptr) return E_POINTER;
        *pbMute = World().bSystemMute;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearSystemMute() override {
        World().bSystemMute = FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetDeviceState(ULONGLONG u64Uin, DWORD dwDevice, DWORD dwCode, DWORD dwReserved) override {
        // Codes are appended, not replaced, so the list keeps the order of the reports and any
        // repeats.
        World().codes.push_back({u64Uin, dwDevice, dwCode, dwReserved});
        return S_OK;
    }
};

}  // namespace

// Gives null when the memory for the logic cannot be had.
CJMAVDeviceStateLogic* CJMAVDeviceStateLogic::CreateAVDeviceStateLogic() { return new (std::nothrow) CDeviceStateLogic; }

// The base destructor is protected, so callers cannot delete a logic themselves; this static
// member can. A null pointer is accepted and does nothing.
void CJMAVDeviceStateLogic::DestroyAVDeviceStateLogic(CJMAVDeviceStateLogic* pLogic) { delete pLogic; }

namespace calyx::sim {

// Each call makes a new service object, but they all work on the same record, so sinks and codes
// are common to them. Returns null when the object cannot be made.
CJMComPtr<IUnknown> NewAVDeviceStateMgr() {
    CJMComPtr<com::CComObjectNoLock<CDeviceStateMgr>> sp;
    if (FAILED(com::MakeObject(sp))) return nullptr;
    return CJMComPtr<IUnknown>(static_cast<IAVDeviceStateMgr*>(sp.p()));
}

std::vector<DeviceStateCode> DeviceStateCodes() { return World().codes; }
void ClearDeviceStateCodes() { World().codes.clear(); }
void ClearDeviceStates() { World().codes.clear(); }

// One line per report in order, for example "10001 1 3 0" for account 10001, device 1, code 3,
// reserved 0.
std::vector<std::string> DeviceStates() {
    std::vector<std::string> states;
    for (const DeviceStateCode& c : World().codes)
        states.push_back(std::to_string(c.u64Uin) + " " + std::to_string(c.dwDevice) + " " + std::to_string(c.dwCode) +
                         " " + std::to_string(c.dwReserved));
    return states;
}
void SetSystemMute(BOOL bMute) { World().bSystemMute = bMute; }
BOOL SystemMute() { return World().bSystemMute; }
int VolumeSinkCount() { return static_cast<int>(World().volumeSinks.size()); }
int DeviceHandleCount(ULONGLONG u64Uin) { return static_cast<int>(World().handles.count(u64Uin)); }

BOOL RestoreDevice(ULONGLONG u64Uin, DWORD dwDevice) {
    // The references are copied first, so a handle may unadvise itself while it is being asked.
    std::vector<CJMComPtr<IAVDeviceHandle>> handles;
    auto range = World().handles.equal_range(u64Uin);
    for (auto it = range.first; it != range.second; ++it) handles.push_back(it->second);
    BOOL bHandled = FALSE;
    // Every handle is called, and the same flag goes from one to the next; a handle that finds it
    // set is expected to do nothing. The results are ignored, so a handle that answers E_NOTIMPL
    // just leaves the device to the others.
    for (const auto& spHandle : handles) {
        if (dwDevice == 0)
            spHandle->OnRestoreMic(&bHandled);
        else if (dwDevice == 1)
            spHandle->OnRestoreSpeaker(&bHandled);
        else
            spHandle->OnRestoreCamera(&bHandled);
    }
    return bHandled;
}

void NotifyVolume(DWORD dwType, BOOL bMute) {
    // Set before the sinks are called, so one that asks GetSystemMute from its callback gets the
    // new state.
    World().bSystemMute = bMute;
    const auto sinks = World().volumeSinks;
    for (const auto& spSink : sinks) {
        // A fresh data object for each sink, so that what one sink writes into it does not reach
        // the next.
        CJMComPtr<IJMData> spData = Util::Data::NewData();
        spData->SetBool("bMute", bMute);
        spSink->OnVolumeNotification(dwType, spData);
    }
}

void PlugDevice(DWORD dwEvt, BOOL bState, const std::wstring& strGUID, INT nDeviceNum) {
    const auto logics = World().logics;
    // A sink may destroy a logic that is still in the copy. The pointer is looked up in the live
    // set first and is used only when it is still there.
    for (CDeviceStateLogic* pLogic : logics)
        if (World().logics.count(pLogic) != 0) pLogic->Plug(dwEvt, bState, strGUID, nDeviceNum);
}

void SetNewDevicePath(DWORD dwDeviceType, const std::wstring& strPath) { World().newDevicePaths[dwDeviceType] = strPath; }
std::vector<std::string> StartNewDeviceCalls() { return World().startNewDeviceCalls; }
void ClearStartNewDeviceCalls() { World().startNewDeviceCalls.clear(); }

int DeviceStateSessionCount() {
    int n = 0;
    for (CDeviceStateLogic* pLogic : World().logics) n += pLogic->SessionCount();
    return n;
}

std::wstring LastSinkInfoDevices() { return World().lastSinkDevices; }

}  // namespace calyx::sim
