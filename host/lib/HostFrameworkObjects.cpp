#include "HostFrameworkObjects.h"

#include <atomic>

#include "HostCore.h"
#include "PanelStandInsKit.h"
#include "com/ComObject.h"

namespace host {

namespace {

constexpr GUID kEndButtonObject = com::GuidFromText("{E80B5869-91D5-40E0-A777-E0DC242B8306}");

std::atomic<std::size_t> g_liveEndButtons{0};

// The end button's helper of the framework: the button holds it; it has nothing to say here.
class CHostEndButtonObject : public com::CComObjectRootEx, public IUnknown {
public:
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        if (riid != com::IidOf<IUnknown>() && riid != kEndButtonObject) return E_NOINTERFACE;
        *ppv = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    CHostEndButtonObject() { ++g_liveEndButtons; }
    ~CHostEndButtonObject() { --g_liveEndButtons; }
};

}  // namespace

std::size_t LiveEndButtonObjects() { return g_liveEndButtons; }

void OfferHostFrameworkObjects(CHostCore& core) {
    standin::OfferHostObjectAs<CHostEndButtonObject>(core, kEndButtonObject, "end-button object",
                                                     "given to the conference toolbar's end button");
    OfferHostMemberListObjects(core);
}

}  // namespace host
