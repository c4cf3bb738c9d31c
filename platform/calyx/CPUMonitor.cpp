/*
 * Answers processor loads from values set beforehand instead of measuring them. SetCPULoads fills
 * one shared Loads record, the singleton monitor from GetCPUMonitor reads it, and the record's
 * mutex guards both sides.
 */
#include "calyx/CPUMonitor.h"

#include <mutex>

#include "calyx/CPUMonitorSim.h"
#include "com/ComObject.h"

namespace {

struct Loads {
    std::mutex mu;
    DWORD dwProcess = 0;
    // Never empty, and next stays below its size, so GetTotalCPULoad can index it without a check.
    std::vector<DWORD> totals{0};
    std::size_t next = 0;
};

Loads& TheLoads() {
    static Loads* s_pLoads = new Loads;  // lives as long as the library
    return *s_pLoads;
}

class CCPUMonitor : public com::CComObjectRootEx, public IAVCPUMonitor {
public:
    FOLIO_COM_MAP(CCPUMonitor, IAVCPUMonitor)

    HRESULT STDMETHODCALLTYPE GetProcessCPULoad(DWORD* pdwLoad) override {
        if (pdwLoad == nullptr) return E_POINTER;
        Loads& l = TheLoads();
        std::lock_guard<std::mutex> lock(l.mu);
        *pdwLoad = l.dwProcess;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTotalCPULoad(DWORD* pdwLoad) override {
        if (pdwLoad == nullptr) return E_POINTER;
        Loads& l = TheLoads();
        std::lock_guard<std::mutex> lock(l.mu);
        *pdwLoad = l.totals[l.next];
        // The index stops at the last entry: with totals {100, 200} the queries answer 100, 200,
        // 200.
        if (l.next + 1 < l.totals.size()) ++l.next;
        return S_OK;
    }
};

}  // namespace

namespace calyx {

// The singleton, for AVCommon::API::GetSingletonObj.
HRESULT GetCPUMonitor(IUnknown** ppObject) {
    // Built once, on the first call, while concurrent first callers wait. A failed creation is not
    // retried, so later calls get E_OUTOFMEMORY too.
    static CJMComPtr<com::CComObjectNoLock<CCPUMonitor>>* s_pMonitor = [] {
        auto* p = new CJMComPtr<com::CComObjectNoLock<CCPUMonitor>>;  // lives as long as the library
        com::MakeObject(*p);
        return p;
    }();
    if (!*s_pMonitor) return E_OUTOFMEMORY;
    *ppObject = static_cast<IAVCPUMonitor*>(s_pMonitor->p());
    (*ppObject)->AddRef();
    return S_OK;
}

}  // namespace calyx

namespace calyx::sim {

void SetCPULoads(DWORD dwProcessLoad, std::vector<DWORD> totalLoads) {
    Loads& l = TheLoads();
    std::lock_guard<std::mutex> lock(l.mu);
    l.dwProcess = dwProcessLoad;
    l.totals = totalLoads.empty() ? std::vector<DWORD>{0} : std::move(totalLoads);
    // The old index may lie beyond the end of a shorter new list, so it must restart under the
    // same lock.
    l.next = 0;
}

}  // namespace calyx::sim
