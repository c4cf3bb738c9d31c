/*
 * Stands in for the device-state service with one that only logs: SetDeviceState appends a line of
 * text, and DeviceStates returns a copy of the log. The log is process-wide and guarded by a
 * mutex, so all service objects write to the same one and it outlives them. The other methods keep
 * nothing.
 */
#include "calyx/DeviceStateSim.h"

#include <mutex>

#include "calyx/AVDeviceState.h"
#include "com/ComObject.h"

namespace {

struct StateWorld {
    std::mutex mu;
    std::vector<std::string> states;
};

StateWorld& World() {
    static auto* world = new StateWorld;
    return *world;
}

class CDeviceStateMgr : public com::CComObjectRootEx, public IAVDeviceStateMgr {
public:
    FOLIO_COM_MAP(CDeviceStateMgr, IAVDeviceStateMgr)
    HRESULT STDMETHODCALLTYPE AddVolumeNotificationSink(IVolumeNotificationSink*) override { return S_OK; }
    // The sink and handle calls report success but store nothing, so no sink is ever notified from
    // here.
    HRESULT STDMETHODCALLTYPE RemoveVolumeNotificationSink(IVolumeNotificationSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AdviseDeviceHandle(ULONGLONG, IAVDeviceHandle*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnadviseDeviceHandle(ULONGLONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetSystemMute(BOOL* pbMute) override {
        if (pbMute == nullptr) return E_POINTER;
        *pbMute = FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearSystemMute() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetDeviceState(ULONGLONG u64Uin, DWORD dwDevice, DWORD dwCode, DWORD dwReserved) override {
        std::lock_guard<std::mutex> guard(World().mu);
        // The four numbers are joined in decimal with single spaces: account 10001, device 2, code
        // 1 and reserved 0 become "10001 2 1 0".
        World().states.push_back(std::to_string(u64Uin) + " " + std::to_string(dwDevice) + " " + std::to_string(dwCode) +
                                 " " + std::to_string(dwReserved));
        return S_OK;
    }
};

}  // namespace

namespace calyx::sim {

CJMComPtr<IUnknown> NewAVDeviceStateMgr() {
    CJMComPtr<com::CComObjectNoLock<CDeviceStateMgr>> spMgr;
    // A failed creation gives a null pointer, which the caller has to check before registering the
    // service.
    if (FAILED(com::MakeObject(spMgr))) return nullptr;
    return CJMComPtr<IUnknown>(static_cast<IAVDeviceStateMgr*>(spMgr.p()));
}

std::vector<std::string> DeviceStates() {
    std::lock_guard<std::mutex> guard(World().mu);
    return World().states;
}

void ClearDeviceStates() {
    std::lock_guard<std::mutex> guard(World().mu);
    World().states.clear();
}

}  // namespace calyx::sim
