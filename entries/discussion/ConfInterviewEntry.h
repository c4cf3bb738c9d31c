// CConfInterviewEntry: takes the host's request to start or join an interview conference,
// counts it in the session step report and hands it to the start or join flow.
#pragma once

#include "IConfInterviewEntry.h"
#include "com/ComObject.h"
#include "hearth/JMCore.h"
#include "signalling/ConfLinkEntryFlows.h"

FOLIO_DEFINE_GUID(CLSID_ConfInterviewEntry, "{BFEF2B41-93BE-48CB-BC65-A9F7B1E811F2}");

class CConfInterviewEntry : public com::CComObjectRootEx,
                            public com::IDispatchImpl<IConfInterviewEntry>,
                            public com::IDispatchImpl<IJMComponent> {
public:
    CConfInterviewEntry();
    CConfInterviewEntry(const CConfInterviewEntry&) = delete;
    CConfInterviewEntry& operator=(const CConfInterviewEntry&) = delete;

    FOLIO_COM_MAP(CConfInterviewEntry, IConfInterviewEntry, IJMComponent, com::Via<IDispatch, IConfInterviewEntry>)

    // IJMComponent. Stopping also ends the join flow's wait: its listener registration must
    // not outlive the component.
    HRESULT STDMETHODCALLTYPE Initialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override;

    // IConfInterviewEntry
    HRESULT STDMETHODCALLTYPE JoinHrInterview(IJMData* pRequest) override;

private:
    CConfLinkEntryFlows m_flows;  // the start and join flows, made on first use
};
