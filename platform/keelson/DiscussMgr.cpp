#include "keelson/DiscussMgr.h"

#include <map>
#include <mutex>

#include "com/ComObject.h"
#include "keelson/sim.h"

namespace {

struct DiscussWorld {
    std::mutex lock;
    std::map<DWORD, keelson::sim::DiscussInfo> discussions;
};

DiscussWorld& World() {
    static auto* world = new DiscussWorld;  // never destroyed: read until the process ends
    return *world;
}

// Reads the world on every call, so a change shows in objects handed out earlier.
class CDiscuss : public com::CComObjectRootEx, public IJMDiscuss {
public:
    FOLIO_COM_MAP(CDiscuss, IJMDiscuss)
    void Init(DWORD dwUin) { m_dwUin = dwUin; }

    HRESULT STDMETHODCALLTYPE GetName(BSTR* pbsName) override {
        if (pbsName == nullptr) return E_POINTER;
        keelson::sim::DiscussInfo info = Info();
        *pbsName = SysAllocString(info.name.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUnavailableFlag(DWORD* pdwFlag) override {
        if (pdwFlag == nullptr) return E_POINTER;
        *pdwFlag = Info().unavailable;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConfState(INT* pnState) override { return Optional(Info().confState, pnState); }
    HRESULT STDMETHODCALLTYPE GetConfAttr(INT* pnAttr) override { return Optional(Info().confAttr, pnAttr); }
    HRESULT STDMETHODCALLTYPE GetRecvSetting(DWORD* pdwSetting) override {
        if (pdwSetting == nullptr) return E_POINTER;
        *pdwSetting = Info().recvSetting;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAttrCode(DWORD* pdwCode) override {
        if (pdwCode == nullptr) return E_POINTER;
        *pdwCode = Info().attrCode;
        return S_OK;
    }

private:
    keelson::sim::DiscussInfo Info() const {
        std::lock_guard<std::mutex> guard(World().lock);
        auto it = World().discussions.find(m_dwUin);
        return it != World().discussions.end() ? it->second : keelson::sim::DiscussInfo{};
    }
    static HRESULT Optional(const std::optional<INT>& value, INT* out) {
        if (out == nullptr) return E_POINTER;
        if (!value) return S_FALSE;
        *out = *value;
        return S_OK;
    }
    DWORD m_dwUin = 0;
};

class CDiscussMgr : public com::CComObjectRootEx, public IDiscussMgr {
public:
    FOLIO_COM_MAP(CDiscussMgr, IDiscussMgr)

    HRESULT STDMETHODCALLTYPE GetDiscuss(DWORD dwDiscussUin, IJMDiscuss** ppDiscuss) override {
        if (ppDiscuss == nullptr) return E_POINTER;
        *ppDiscuss = nullptr;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            if (World().discussions.count(dwDiscussUin) == 0) return E_FAIL;
        }
        CJMComPtr<com::CComObjectNoLock<CDiscuss>> discuss;
        const HRESULT hr = com::MakeObject(discuss);
        if (FAILED(hr)) return hr;
        discuss->Init(dwDiscussUin);
        *ppDiscuss = discuss.Detach();
        return S_OK;
    }
};

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewDiscussMgr() {
    CJMComPtr<com::CComObjectNoLock<CDiscussMgr>> mgr;
    com::MakeObject(mgr);
    return mgr ? CJMComPtr<IUnknown>(mgr->GetUnknown()) : CJMComPtr<IUnknown>();
}

void SetDiscussInfo(DWORD dwDiscussUin, const DiscussInfo& info) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().discussions[dwDiscussUin] = info;
}

void RemoveDiscussInfo(DWORD dwDiscussUin) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().discussions.erase(dwDiscussUin);
}

void ResetDiscussMgr() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().discussions.clear();
}

}  // namespace keelson::sim
