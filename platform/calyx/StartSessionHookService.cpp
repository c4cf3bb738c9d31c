// The host's start hook: told of every conference start; here it only counts the calls.
#include "calyx/AVServices.h"
#include "calyx/StartHookSim.h"
#include "com/ComObject.h"

namespace calyx::detail {

// Asked for by the control surface to tell its own services from other objects.
struct IStartSessionHookState : IUnknown {
    virtual int Calls() const = 0;
};

}  // namespace calyx::detail
FOLIO_DECLARE_IID(calyx::detail::IStartSessionHookState, "{3D1B7E52-8C46-4A0F-9E27-6B5A0C9D1F83}");

namespace {

using calyx::detail::IStartSessionHookState;

class CStartSessionHookService : public com::CComObjectRootEx,
                                 public IStartSessionHookService,
                                 public IStartSessionHookState {
public:
    FOLIO_COM_MAP(CStartSessionHookService, IStartSessionHookService, IStartSessionHookState)

    HRESULT STDMETHODCALLTYPE OnStartSession() override {
        ++m_calls;
        return S_OK;
    }
    int Calls() const override { return m_calls; }

private:
    int m_calls = 0;
};

}  // namespace

namespace calyx::sim {

CJMComPtr<IUnknown> NewStartSessionHookService() {
    CJMComPtr<com::CComObjectNoLock<CStartSessionHookService>> service;
    if (FAILED(com::MakeObject(service))) return nullptr;
    return CJMComPtr<IUnknown>(service->GetUnknown());
}

int StartSessionHookCalls(IUnknown* service) {
    if (service == nullptr) return -1;
    CJMComPtr<IStartSessionHookState> state = com::QueryTo<IStartSessionHookState>(service);
    return state ? state->Calls() : -1;
}

}  // namespace calyx::sim
