// The auto-refuse switches and the mobile-client information service.
#include <functional>
#include <map>
#include <mutex>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "keelson/AutoRefuseSim.h"
#include "keelson/MobileOrbInfo.h"
#include "keelson/MobileOrbSim.h"
#include "keelson/UserSettings.h"
#include "quillon/MainLoop.h"

namespace {

// State shared by all objects of both services, under one lock: the switches by number, the
// prepared answer and the count of queries.
struct UserWorld {
    std::mutex lock;
    std::map<DWORD, DWORD> switches;
    keelson::sim::MobileOrbAnswer orbAnswer;
    int nOrbQueries = 0;
};

UserWorld& World() {
    static auto* world = new UserWorld;  // never destroyed: read until the process ends
    return *world;
}

class CAutoRefuseService : public com::CComObjectRootEx, public IAutoRefuseService {
public:
    FOLIO_COM_MAP(CAutoRefuseService, IAutoRefuseService)
    HRESULT STDMETHODCALLTYPE GetSetting(DWORD dwNumber, DWORD* pdwValue) override {
        if (pdwValue == nullptr) return E_POINTER;
        std::lock_guard<std::mutex> guard(World().lock);
        auto it = World().switches.find(dwNumber);
        *pdwValue = it != World().switches.end() ? it->second : 0;
        return S_OK;
    }
};

class CMobileOrbInfoService : public com::CComObjectRootEx, public IMobileOrbInfoService {
public:
    FOLIO_COM_MAP(CMobileOrbInfoService, IMobileOrbInfoService)
    HRESULT STDMETHODCALLTYPE GetMobileOrbInfo(IJMCallback* pCallback) override {
        if (pCallback == nullptr) return E_INVALIDARG;
        keelson::sim::MobileOrbAnswer answer;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            ++World().nOrbQueries;
            // The answer is copied at the time of the query, so a later SetMobileOrbAnswer does
            // not change a reply that is still waiting. The lock ends with this block because the
            // callback may run below and may call back into these functions.
            answer = World().orbAnswer;
        }
        // The reference is captured by the reply and keeps the callback alive until a posted reply
        // has run, even if the caller releases its own.
        CJMComPtr<IJMCallback> spCallback(pCallback);
        std::function<void()> reply = [spCallback, answer] {
            CJMComPtr<IJMData> spReply = Util::Data::NewData();
            // The field is left out when the prepared answer has no value, so the callback can
            // tell a missing state from 0.
            if (spReply && answer.dwOrbVerStat) spReply->SetDWord("dwOrbVerStat", *answer.dwOrbVerStat);
            spCallback->OnCallback(answer.nResult, spReply);
        };
        // With a main loop the reply is posted: a dwDelayMs of 200 asks for it 200 ms later, after
        // this call has returned. Without one the delay is ignored and the callback runs before
        // GetMobileOrbInfo returns, so callers must be ready for both orders.
        Quillon::MessageLoop* pLoop = Util::Misc::IsInitAsyncMsgLoop() ? Util::Misc::GetMainThreadLoop() : nullptr;
        if (pLoop == nullptr)
            reply();
        else
            pLoop->PostDelayedTask(std::move(reply), answer.dwDelayMs);
        return S_OK;
    }
};

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewAutoRefuseService() { return com::NewUnknownNoLock<CAutoRefuseService>(); }

void SetAutoRefuseSetting(DWORD dwNumber, DWORD dwValue) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().switches[dwNumber] = dwValue;
}

void ResetAutoRefuseSettings() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().switches.clear();
}

CJMComPtr<IUnknown> NewMobileOrbInfoService() { return com::NewUnknownNoLock<CMobileOrbInfoService>(); }

void SetMobileOrbAnswer(const MobileOrbAnswer& answer) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().orbAnswer = answer;
}

int MobileOrbQueryCount() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().nOrbQueries;
}

// Restores the default answer and the zero count, but does not withdraw replies already posted;
// those still arrive with the answer they captured.
void ResetMobileOrbInfo() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().orbAnswer = MobileOrbAnswer{};
    World().nOrbQueries = 0;
}

}  // namespace keelson::sim
