/*
 * Simulates the message store as a count per (kind, sub type, key), without message contents. The
 * service makes chain objects that carry just their key and go back to the shared counts on each
 * call. Clears and disposals are logged for the sim functions to read. One mutex guards all of it.
 */
#include "tiller/MsgChain.h"

#include <map>
#include <mutex>

#include "com/ComObject.h"
#include "tiller/Detail.h"
#include "tiller/MsgRouteSim.h"
#include "tiller/sim.h"

namespace {

using tiller::sim::ChainKey;

struct StoreWorld {
    std::mutex lock;
    std::map<ChainKey, DWORD> counts;
    std::vector<ChainKey> cleared;
    std::vector<tiller::sim::DisposedMsg> disposed;
};

StoreWorld& World() {
    static auto* world = new StoreWorld;  // never destroyed: read until the process ends
    return *world;
}

// Holds no count of its own, so two chains with the same key see the same messages, and one
// clearing them empties the other. Init must run before the chain is handed out.
class CMsgChain : public com::CComObjectRootEx, public IJMMsgChain {
public:
    FOLIO_COM_MAP(CMsgChain, IJMMsgChain)
    void Init(ChainKey key) { m_key = std::move(key); }

    HRESULT STDMETHODCALLTYPE GetCount(DWORD* pdwCount) override {
        if (pdwCount == nullptr) return E_POINTER;
        *pdwCount = tiller::sim::StoredMsgCount(m_key.kind, m_key.subType, m_key.key);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clear() override {
        std::lock_guard<std::mutex> guard(World().lock);
        World().counts.erase(m_key);
        // Logged on each call, even when the chain had nothing stored.
        World().cleared.push_back(m_key);
        return S_OK;
    }

private:
    ChainKey m_key;
};

class CMsgChainService : public com::CComObjectRootEx, public IJMMsgChainService {
public:
    FOLIO_COM_MAP(CMsgChainService, IJMMsgChainService)

    HRESULT STDMETHODCALLTYPE GetMsgChain(BSTR bsKind, BSTR bsSubType, BSTR bsKey, IJMMsgChain** ppChain) override {
        if (ppChain == nullptr) return E_POINTER;
        *ppChain = nullptr;
        CJMComPtr<com::CComObjectNoLock<CMsgChain>> chain;
        const HRESULT hr = com::MakeObject(chain);
        if (FAILED(hr)) return hr;
        chain->Init({Text(bsKind), Text(bsSubType), Text(bsKey)});
        *ppChain = chain.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DisposeMsg(BSTR bsKind, BSTR bsSubType, BSTR bsKey, IJMData* pMsgData) override {
        std::lock_guard<std::mutex> guard(World().lock);
        // Only logs the request; the chain's count does not go down.
        World().disposed.push_back({Text(bsKind), Text(bsSubType), Text(bsKey), pMsgData});
        return S_OK;
    }

private:
    // Uses the BSTR's stored length, so embedded null characters survive, and maps a null BSTR to
    // empty text.
    static std::wstring Text(BSTR s) { return s != nullptr ? std::wstring(s, SysStringLen(s)) : std::wstring(); }
};

}  // namespace

namespace tiller::detail {

void ResetMsgStore() {
    std::vector<tiller::sim::DisposedMsg> gone;  // their bags are released outside the lock
    // Must stay below the vector: locals are destroyed in reverse order, so the mutex is unlocked
    // before the bags go.
    std::lock_guard<std::mutex> guard(World().lock);
    World().counts.clear();
    World().cleared.clear();
    gone.swap(World().disposed);
}

}  // namespace tiller::detail

namespace tiller::sim {

CJMComPtr<IUnknown> NewMsgChainService() {
    CJMComPtr<com::CComObjectNoLock<CMsgChainService>> service;
    com::MakeObject(service);
    // A failed MakeObject shows up as an empty pointer, which gives the caller a null service.
    return service ? CJMComPtr<IUnknown>(service->GetUnknown()) : CJMComPtr<IUnknown>();
}

void StoreMsg(const std::wstring& kind, const std::wstring& subType, const std::wstring& key) {
    std::lock_guard<std::mutex> guard(World().lock);
    // A new key starts at 0, so the first store makes the count 1.
    ++World().counts[{kind, subType, key}];
}

DWORD StoredMsgCount(const std::wstring& kind, const std::wstring& subType, const std::wstring& key) {
    std::lock_guard<std::mutex> guard(World().lock);
    auto it = World().counts.find({kind, subType, key});
    return it != World().counts.end() ? it->second : 0;
}

std::vector<DisposedMsg> DisposedMsgs() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().disposed;
}

std::vector<ChainKey> ClearedChains() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().cleared;
}

}  // namespace tiller::sim
