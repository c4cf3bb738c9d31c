// The audio/video library's keep-connected object: whether the own account is online, and the
// listeners told when the own presence changes.
#pragma once

#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/Unknown.h"

// Told, in this order, when the own presence changed.
struct ISelfStatusKeepConnectedCallback : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CloseAllConfWhenSelfStatusChanged() = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateAllStatusWhenSelfStatusChanged() = 0;
};
FOLIO_DECLARE_IID(ISelfStatusKeepConnectedCallback, "{4B1E6C37-92D5-4A08-B7F3-1C8E5A2D9001}");

namespace Calyx {

// The object the keep-connected service hands out. The plug-in reaches it through its own
// CKeepConnected::GetInstance.
class FOLIO_EXPORT CKeepConnected {
public:
    CKeepConnected();
    CKeepConnected(const CKeepConnected&) = delete;
    CKeepConnected& operator=(const CKeepConnected&) = delete;

    // A listener is held until removed; adding it twice keeps one entry.
    void AddSink(ISelfStatusKeepConnectedCallback* pSink);
    void RemoveSink(ISelfStatusKeepConnectedCallback* pSink);
    BOOL IsSelfOnline() const;

    // The host's side: the own presence changed; every listener is told.
    void SetSelfOnline(BOOL bOnline);
    std::size_t SinkCount() const { return m_sinks.size(); }

private:
    BOOL m_bOnline = TRUE;
    std::vector<CJMComPtr<ISelfStatusKeepConnectedCallback>> m_sinks;
};

}  // namespace Calyx

// Reached through the plug-in core by its id.
struct IKeepConnectedService : IUnknown {
    // The keep-connected object; it lives as long as the service.
    virtual HRESULT STDMETHODCALLTYPE GetKeepConnected(Calyx::CKeepConnected** ppKeepConnected) = 0;
};
FOLIO_DECLARE_IID(IKeepConnectedService, "{CD932617-BACF-4217-ADE1-F00758B4344A}");
