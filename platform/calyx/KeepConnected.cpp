/*
 * Keeps the own online state and a list of referenced listeners, and tells them when the state is
 * set. CKeepConnectedService embeds that object and lends out a plain pointer to it, so the
 * pointer is good only while a reference to the service is held. NewKeepConnectedService makes the
 * two together and returns the owning reference.
 */
#include "calyx/KeepConnected.h"

#include <algorithm>

#include "calyx/sim.h"
#include "com/ComObject.h"

namespace Calyx {

CKeepConnected::CKeepConnected() = default;

void CKeepConnected::AddSink(ISelfStatusKeepConnectedCallback* pSink) {
    if (pSink == nullptr) return;
    for (const auto& sink : m_sinks)
        if (sink.p() == pSink) return;
    m_sinks.emplace_back(pSink);
}

void CKeepConnected::RemoveSink(ISelfStatusKeepConnectedCallback* pSink) {
    auto it = std::find_if(m_sinks.begin(), m_sinks.end(), [pSink](const auto& s) { return s.p() == pSink; });
    if (it == m_sinks.end()) return;
    // Without this copy the erase could drop the last reference, and a listener's destructor
    // calling back in here would meet m_sinks in the middle of its change.
    CJMComPtr<ISelfStatusKeepConnectedCallback> gone = *it;  // released after the list changed
    m_sinks.erase(it);
}

BOOL CKeepConnected::IsSelfOnline() const { return m_bOnline; }

void CKeepConnected::SetSelfOnline(BOOL bOnline) {
    m_bOnline = bOnline ? TRUE : FALSE;
    // A copy: a listener may remove itself while it is told.
    const std::vector<CJMComPtr<ISelfStatusKeepConnectedCallback>> sinks = m_sinks;
    // Two passes, so that all listeners have been told to close before the first one updates.
    // Setting the state it already has tells them again.
    for (const auto& sink : sinks) sink->CloseAllConfWhenSelfStatusChanged();
    for (const auto& sink : sinks) sink->UpdateAllStatusWhenSelfStatusChanged();
}

}  // namespace Calyx

namespace {

class CKeepConnectedService : public com::CComObjectRootEx, public IKeepConnectedService {
public:
    FOLIO_COM_MAP(CKeepConnectedService, IKeepConnectedService)

    HRESULT STDMETHODCALLTYPE GetKeepConnected(Calyx::CKeepConnected** ppKeepConnected) override {
        if (ppKeepConnected == nullptr) return E_POINTER;
        *ppKeepConnected = &m_keepConnected;
        return S_OK;
    }
    Calyx::CKeepConnected& Object() { return m_keepConnected; }

private:
    Calyx::CKeepConnected m_keepConnected;
};

}  // namespace

namespace calyx::sim {

CJMComPtr<IUnknown> NewKeepConnectedService(Calyx::CKeepConnected** ppKeepConnected) {
    CJMComPtr<com::CComObjectNoLock<CKeepConnectedService>> service;
    com::MakeObject(service);
    if (ppKeepConnected != nullptr) *ppKeepConnected = service ? &service->Object() : nullptr;
    return service ? CJMComPtr<IUnknown>(service->GetUnknown()) : CJMComPtr<IUnknown>();
}

}  // namespace calyx::sim
