/*
 * Records command sends in a global list and lets a caller answer them later by index. A send is
 * stored first and then shown to the observers, which may answer it at once with a reply or a
 * time-out. Answering marks the record under the lock and calls the listener after the lock is
 * released. Clearing the list restarts the indexes at 0, so an index kept from before a clear may
 * then name another send.
 */
#include <functional>
#include <map>
#include <mutex>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "keelson/CsProtoSenderSim.h"

namespace {

std::mutex g_lock;
// Shared by all senders, so an index counts sends across them; guarded by g_lock, as are the
// observers.
std::vector<keelson::sim::CsProtoSend> g_sends;
using SendObserver = std::function<void(std::size_t, const keelson::sim::CsProtoSend&)>;
std::map<const void*, SendObserver> g_observers;  // by owner

class CCsProtoSender : public com::CComObjectRootEx, public ICsProtoSender {
public:
    FOLIO_COM_MAP(CCsProtoSender, ICsProtoSender)

    void SetResult(HRESULT hr) { m_hrSend = hr; }

    HRESULT STDMETHODCALLTYPE Send(IJMData* pRequest, LPCWSTR pszTypeName, IJMNetSendSink* pSink) override {
        keelson::sim::CsProtoSend send;
        send.spRequest = pRequest;
        send.typeName = pszTypeName != nullptr ? pszTypeName : L"";
        // The listener is kept for an accepted send alone. A failed one is marked answered, so a
        // later answer to it returns false.
        if (SUCCEEDED(m_hrSend)) send.spSink = pSink;
        else send.bAnswered = true;  // never sent: no answer comes
        std::size_t index = 0;
        std::vector<SendObserver> observers;
        {
            std::lock_guard<std::mutex> guard(g_lock);
            // The index is the size before the append: with two sends recorded, the new one gets
            // index 2.
            index = g_sends.size();
            g_sends.push_back(send);
            for (const auto& [owner, observer] : g_observers) observers.push_back(observer);
        }
        // Runs on copies with the lock released, so an observer may answer this send, send again
        // or change the observers without a deadlock. One removed meanwhile by another thread can
        // still be called this once.
        for (const SendObserver& observer : observers) observer(index, send);
        return m_hrSend;
    }

private:
    HRESULT m_hrSend = S_OK;
};

// Takes the listener of an unanswered send out of the record; null when there is none.
CJMComPtr<IJMNetSendSink> TakeSink(std::size_t index, CJMComPtr<IJMData>& spSent) {
    std::lock_guard<std::mutex> guard(g_lock);
    if (index >= g_sends.size() || g_sends[index].bAnswered || !g_sends[index].spSink) return {};
    // Checked and set under one lock, so when a reply and a time-out race, one of them gets the
    // listener and the other gets null.
    g_sends[index].bAnswered = true;
    spSent = g_sends[index].spRequest;
    return g_sends[index].spSink;
}

}  // namespace

namespace keelson::sim {

HRESULT CreateCommandBag(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    CJMComPtr<IJMData> spBag;
    if (!Util::Data::CreateJMData(&spBag) || !spBag) return E_OUTOFMEMORY;
    // The class's own id asks for the bag itself, as the plug-in's typed creator does.
    if (riid == CLSID_CsCommandBag) {
        *ppv = spBag.Detach();
        // Detach passes the bag's reference to the caller; on the path below, QueryInterface adds
        // the caller's reference and spBag drops its own.
        return S_OK;
    }
    return spBag->QueryInterface(riid, ppv);
}

CJMComPtr<IUnknown> NewCsProtoSender(HRESULT hrSend) {
    CJMComPtr<com::CComObjectNoLock<CCsProtoSender>> spSender;
    if (FAILED(com::MakeObject(spSender))) return {};
    spSender->SetResult(hrSend);
    return CJMComPtr<IUnknown>(spSender->GetUnknown());
}

std::vector<CsProtoSend> CsProtoSends() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_sends;
}

void ClearCsProtoSends() {
    // Declared before the guard so that it is destroyed after the unlock: releasing bags and
    // listeners can run foreign code that calls back into this list.
    std::vector<CsProtoSend> gone;
    std::lock_guard<std::mutex> guard(g_lock);
    gone.swap(g_sends);
}

bool AnswerCsProtoSend(std::size_t index, IJMData* pReply, HRESULT* phr) {
    CJMComPtr<IJMData> spSent;
    CJMComPtr<IJMNetSendSink> spSink = TakeSink(index, spSent);
    if (!spSink) return false;
    const HRESULT hr = spSink->OnRecvReply(pReply, spSent);
    if (phr != nullptr) *phr = hr;
    // True means the listener was called, even if it returned a failure; that result goes to phr.
    return true;
}

void SetCsProtoSendObserver(const void* pOwner, std::function<void(std::size_t, const CsProtoSend&)> observer) {
    SendObserver gone;  // released without the lock
    std::lock_guard<std::mutex> guard(g_lock);
    if (observer) {
        g_observers[pOwner] = std::move(observer);
    } else if (auto it = g_observers.find(pOwner); it != g_observers.end()) {
        gone = std::move(it->second);
        g_observers.erase(it);
    }
}

bool TimeOutCsProtoSend(std::size_t index, HRESULT* phr) {
    CJMComPtr<IJMData> spSent;
    CJMComPtr<IJMNetSendSink> spSink = TakeSink(index, spSent);
    if (!spSink) return false;
    const HRESULT hr = spSink->OnTimeOut(spSent);
    if (phr != nullptr) *phr = hr;
    return true;
}

}  // namespace keelson::sim
