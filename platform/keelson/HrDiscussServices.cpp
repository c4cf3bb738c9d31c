/*
 * Two service objects turn each frame notice into a record of an operation name and its values,
 * and append it to one process-wide list behind a mutex. The list is shared by both kinds of
 * service and every instance of them, so it shows the order in which calls were recorded across
 * them all. Readers get a copy, and clearing empties the list for everyone.
 */
#include "keelson/HrDiscussServices.h"

#include <mutex>
#include <utility>

#include "com/ComObject.h"
#include "keelson/HrDiscussServicesSim.h"

namespace {

struct HrWorld {
    std::mutex lock;
    std::vector<keelson::sim::HrServiceCall> calls;
};

HrWorld& World() {
    static auto* world = new HrWorld;  // never destroyed: read until the process ends
    return *world;
}

// The values keep the order of the method's parameters: OnHrFrameState(1, 500, 0) is stored as
// "frameState" with {1, 500, 0}.
void Record(const wchar_t* pszOperation, std::vector<DWORD> values) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().calls.push_back({pszOperation, std::move(values)});
}

class CHrDiscussFrameService : public com::CComObjectRootEx, public IHrDiscussFrameService {
public:
    FOLIO_COM_MAP(CHrDiscussFrameService, IHrDiscussFrameService)
    HRESULT STDMETHODCALLTYPE OnHrFrameReady(DWORD dwDiscussUin, DWORD dwValue) override {
        Record(L"frameReady", {dwDiscussUin, dwValue});
        return S_OK;
    }
};

class CHrDiscussStateService : public com::CComObjectRootEx, public IHrDiscussStateService {
public:
    FOLIO_COM_MAP(CHrDiscussStateService, IHrDiscussStateService)
    HRESULT STDMETHODCALLTYPE OnHrFrameState(DWORD dwKind, DWORD dwDiscussUin, DWORD dwFlag) override {
        Record(L"frameState", {dwKind, dwDiscussUin, dwFlag});
        return S_OK;
    }
};

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewHrDiscussFrameService() { return com::NewUnknownNoLock<CHrDiscussFrameService>(); }
CJMComPtr<IUnknown> NewHrDiscussStateService() { return com::NewUnknownNoLock<CHrDiscussStateService>(); }

std::vector<HrServiceCall> HrServiceCalls() {
    // The copy is made under the lock, so the caller can walk it while further calls are being
    // recorded.
    std::lock_guard<std::mutex> guard(World().lock);
    return World().calls;
}

void ClearHrServiceCalls() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().calls.clear();
}

}  // namespace keelson::sim
