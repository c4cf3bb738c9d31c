#include "calyx/AVDeviceState.h"

#include <map>
#include <new>

#include "com/ComPtr.h"

namespace {

// Sessions by account, each with its sink held while it is registered.
class CDeviceStateLogic final : public CJMAVDeviceStateLogic {
public:
    BOOL AddSession(ULONGLONG u64Uin, const tagSinkInfo& info) override {
        if (info.pSink == nullptr) return FALSE;
        m_sessions[u64Uin] = info.pSink;
        return TRUE;
    }
    BOOL RemoveSession(ULONGLONG u64Uin) override { return m_sessions.erase(u64Uin) != 0 ? TRUE : FALSE; }
    BOOL StartNewDevice(ULONGLONG u64Uin, DWORD dwDeviceType, BOOL bDefaultDev) override {
        auto it = m_sessions.find(u64Uin);
        if (it == m_sessions.end()) return FALSE;
        CJMComPtr<IJMAVDeviceStateLogicSink> spSink = it->second;  // the sink may remove the session
        spSink->OnStartNewDevice(u64Uin, dwDeviceType, bDefaultDev, L"");
        return TRUE;
    }

private:
    std::map<ULONGLONG, CJMComPtr<IJMAVDeviceStateLogicSink>> m_sessions;
};

}  // namespace

CJMAVDeviceStateLogic* CJMAVDeviceStateLogic::CreateAVDeviceStateLogic() { return new (std::nothrow) CDeviceStateLogic; }

void CJMAVDeviceStateLogic::DestroyAVDeviceStateLogic(CJMAVDeviceStateLogic* pLogic) { delete pLogic; }
