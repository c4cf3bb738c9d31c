#include "calyx/PluginCore.h"

#include <mutex>

#include "calyx/sim.h"
#include "zk/sim.h"

namespace {

struct InstalledCore {
    std::mutex lock;
    CJMComPtr<IJMCore> core;
};

// Never destroyed: a core still installed at exit is not released into a half-torn-down host.
InstalledCore& Installed() {
    static auto* installed = new InstalledCore;
    return *installed;
}

}  // namespace

namespace AVCommon::API {

HRESULT GetPluginCore(IJMCore** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    CJMComPtr<IJMCore> core;
    {
        std::lock_guard<std::mutex> guard(Installed().lock);
        core = Installed().core;
    }
    if (!core) return E_FAIL;
    *out = core.Detach();
    return S_OK;
}

}  // namespace AVCommon::API

namespace calyx::sim {

void InstallPluginCore(IJMCore* core) {
    CJMComPtr<IJMCore> incoming(core);
    {
        std::lock_guard<std::mutex> guard(Installed().lock);
        incoming.Swap(Installed().core);
    }
    // The layouts make their class-id nodes through the same core.
    zk::sim::InstallLayoutCore(core);
    // The previous core is released outside the lock: its release may call back in here.
}

}  // namespace calyx::sim
