#include "keelson/HostFeature.h"

#include <atomic>

#include "com/ComObject.h"

namespace {

std::atomic<bool> g_bFeatureOn{false};

class CHostFeatureComponent : public com::CComObjectRootEx, public IHostFeatureComponent {
public:
    FOLIO_COM_MAP(CHostFeatureComponent, IHostFeatureComponent)
    HRESULT STDMETHODCALLTYPE IsFeatureOn(BOOL* pbOn) override {
        if (pbOn == nullptr) return E_POINTER;
        *pbOn = g_bFeatureOn.load() ? TRUE : FALSE;
        return S_OK;
    }
};

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewHostFeatureComponent() {
    CJMComPtr<com::CComObjectNoLock<CHostFeatureComponent>> sp;
    if (FAILED(com::MakeObject(sp))) return nullptr;
    return CJMComPtr<IUnknown>(sp->GetUnknown());
}

void SetHostFeatureOn(bool bOn) { g_bFeatureOn.store(bOn); }

}  // namespace keelson::sim
