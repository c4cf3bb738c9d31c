// The audio/video mutual-exclusion service of the host: the keys features register, each
// with the text shown to the user while that feature holds the devices. The texts also go to
// the process's mutual-exclusion table, which names the holder in a refusal.
#include <algorithm>
#include <new>

#include "calyx/AVMutex.h"
#include "calyx/AVMutexSim.h"
#include "calyx/AVServices.h"
#include "com/ComObject.h"

namespace calyx::detail {

// Asked for by the control surface to tell its own services from other objects.
struct IAVMutexServiceState : IUnknown {
    virtual const std::vector<calyx::sim::AVMutexKey>& Keys() const = 0;
};

}  // namespace calyx::detail
FOLIO_DECLARE_IID(calyx::detail::IAVMutexServiceState, "{6F0C2B4E-1A7D-4E39-8B52-9D3E7A1C4F60}");

namespace {

using calyx::detail::IAVMutexServiceState;

class CAVMutexService : public com::CComObjectRootEx, public IAVMutexService, public IAVMutexServiceState {
public:
    FOLIO_COM_MAP(CAVMutexService, IAVMutexService, IAVMutexServiceState)

    HRESULT STDMETHODCALLTYPE RegisterMutexKey(REFGUID key, LPCWSTR pszText, DWORD dwLevel,
                                               DWORD dwReserved) override {
        calyx::sim::AVMutexKey* entry = Find(key);
        if (entry == nullptr) {
            m_keys.push_back({});
            entry = &m_keys.back();
            entry->key = key;
        }
        entry->text = pszText != nullptr ? pszText : L"";
        entry->dwLevel = dwLevel;
        entry->dwReserved = dwReserved;
        ++entry->registrations;
        calyx::detail::SetMutexKeyText(key, entry->text.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RenameMutexKey(REFGUID key, LPCWSTR pszText) override {
        calyx::sim::AVMutexKey* entry = Find(key);
        if (entry == nullptr) return E_INVALIDARG;
        entry->text = pszText != nullptr ? pszText : L"";
        ++entry->renames;
        calyx::detail::SetMutexKeyText(key, entry->text.c_str());
        return S_OK;
    }

    const std::vector<calyx::sim::AVMutexKey>& Keys() const override { return m_keys; }

private:
    calyx::sim::AVMutexKey* Find(REFGUID key) {
        auto it = std::find_if(m_keys.begin(), m_keys.end(), [&](const auto& k) { return k.key == key; });
        return it == m_keys.end() ? nullptr : &*it;
    }

    std::vector<calyx::sim::AVMutexKey> m_keys;
};

}  // namespace

namespace calyx::sim {

CJMComPtr<IUnknown> NewAVMutexService() {
    CJMComPtr<com::CComObjectNoLock<CAVMutexService>> service;
    if (FAILED(com::MakeObject(service))) return nullptr;
    return CJMComPtr<IUnknown>(service->GetUnknown());
}

std::vector<AVMutexKey> RegisteredMutexKeys(IUnknown* service) {
    if (service == nullptr) return {};
    CJMComPtr<IAVMutexServiceState> state = com::QueryTo<IAVMutexServiceState>(service);
    return state ? state->Keys() : std::vector<AVMutexKey>{};
}

}  // namespace calyx::sim
