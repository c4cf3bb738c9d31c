// The one-to-one chat services' stand-ins: they record what they are given.
#include "keelson/C2CService.h"

#include <mutex>

#include "com/ComObject.h"
#include "keelson/BagCopy.h"
#include "keelson/C2CServiceSim.h"

namespace {

struct C2CWorld {
    std::mutex mu;
    std::vector<keelson::sim::C2CMsg> msgs;
    std::vector<DWORD> preStarts;
    std::function<void(const keelson::sim::C2CMsg&)> observer;
};

C2CWorld& World() {
    static auto* world = new C2CWorld;  // never destroyed: read until the process ends
    return *world;
}

class CC2CMsgService : public com::CComObjectRootEx, public IC2CMsgService {
public:
    FOLIO_COM_MAP(CC2CMsgService, IC2CMsgService)
    HRESULT STDMETHODCALLTYPE SendC2CMsg(IJMData* pMsg, LPCSTR pszTypeName, DWORD dwReserved) override {
        if (pMsg == nullptr || pszTypeName == nullptr) return E_INVALIDARG;
        const keelson::sim::C2CMsg msg{keelson::CopyBag(pMsg), pszTypeName, dwReserved};
        std::function<void(const keelson::sim::C2CMsg&)> observer;
        {
            std::lock_guard<std::mutex> guard(World().mu);
            World().msgs.push_back(msg);
            observer = World().observer;
        }
        if (observer) observer(msg);
        return S_OK;
    }
};

class CBuddyPreStartService : public com::CComObjectRootEx, public IBuddyPreStartService {
public:
    FOLIO_COM_MAP(CBuddyPreStartService, IBuddyPreStartService)
    HRESULT STDMETHODCALLTYPE OnBuddyPreStart(DWORD dwUin, DWORD) override {
        std::lock_guard<std::mutex> guard(World().mu);
        World().preStarts.push_back(dwUin);
        return S_OK;
    }
};

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewC2CMsgService() { return com::NewUnknownNoLock<CC2CMsgService>(); }
CJMComPtr<IUnknown> NewBuddyPreStartService() { return com::NewUnknownNoLock<CBuddyPreStartService>(); }

std::vector<C2CMsg> C2CMsgs() {
    std::lock_guard<std::mutex> guard(World().mu);
    return World().msgs;
}

std::vector<DWORD> BuddyPreStarts() {
    std::lock_guard<std::mutex> guard(World().mu);
    return World().preStarts;
}

void SetC2CMsgObserver(std::function<void(const C2CMsg&)> observer) {
    std::lock_guard<std::mutex> guard(World().mu);
    World().observer = std::move(observer);
}

void ResetC2CServices() {
    std::lock_guard<std::mutex> guard(World().mu);
    World().msgs.clear();
    World().preStarts.clear();
}

}  // namespace keelson::sim
