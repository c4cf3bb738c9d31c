// The group-video service: the state of each group's own video, set by whoever runs it.
#include "keelson/GroupVideoService.h"

#include <map>

#include "com/ComObject.h"
#include "keelson/ServicesSim.h"

namespace {

class CGroupVideoService : public com::CComObjectRootEx, public IGroupVideoService {
public:
    FOLIO_COM_MAP(CGroupVideoService, IGroupVideoService)

    HRESULT STDMETHODCALLTYPE GetState(DWORD dwGroupUin, DWORD* pdwState) override {
        if (pdwState == nullptr) return E_POINTER;
        auto it = m_states.find(dwGroupUin);
        *pdwState = it != m_states.end() ? it->second : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetState(DWORD dwGroupUin, DWORD dwState) override {
        if (dwState == 0)
            m_states.erase(dwGroupUin);
        else
            m_states[dwGroupUin] = dwState;
        return S_OK;
    }

private:
    std::map<DWORD, DWORD> m_states;
};

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewGroupVideoService() {
    CJMComPtr<com::CComObjectNoLock<CGroupVideoService>> service;
    if (FAILED(com::MakeObject(service))) return nullptr;
    return CJMComPtr<IUnknown>(service->GetUnknown());
}

}  // namespace keelson::sim
