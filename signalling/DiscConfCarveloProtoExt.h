// CDiscConfCarveloProtoExt: the conference-protocol entry. A link handed to the host arrives as
// ICVPExt::CVPCall; "start" runs the start flow and "join" the join flow on the request.
#pragma once

#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "base/adapters/CVPExt.h"
#include "hearth/JMCore.h"
#include "signalling/ConfLinkEntryFlows.h"

FOLIO_DEFINE_GUID(CLSID_DiscConfCarveloProtoExt, "{5BE45CB3-756F-45C7-A3D8-CAAC55A80B0A}");

class CDiscConfCarveloProtoExt : public com::CComObjectRootEx,
                                 public com::IDispatchImpl<IJMExtensionProvider>,
                                 public com::IProvideClassInfoImpl<> {
public:
    CDiscConfCarveloProtoExt();
    ~CDiscConfCarveloProtoExt();
    CDiscConfCarveloProtoExt(const CDiscConfCarveloProtoExt&) = delete;
    CDiscConfCarveloProtoExt& operator=(const CDiscConfCarveloProtoExt&) = delete;

    FOLIO_COM_MAP(CDiscConfCarveloProtoExt, IJMExtensionProvider, IJMComponent,
                  com::Via<IDispatch, IJMExtensionProvider>, IProvideClassInfo)

    // IJMComponent: binds (and removes) the protocol callback.
    HRESULT STDMETHODCALLTYPE Initialize() override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override;
    // IJMExtensionProvider: the adapter for ICVPExt; E_FAIL, out untouched, for any other point.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

private:
    HRESULT CVPCall(BSTR bsCommand, BSTR bsSubCommand, IJMData* pParams);
    void CVPCall_Startconf(IJMData* pParams) { m_flows.Start(pParams); }
    void CVPCall_Joinconf(IJMData* pParams) { m_flows.Join(pParams); }

    CCVPExtPtr<CDiscConfCarveloProtoExt> m_spCVPExt{this};
    CConfLinkEntryFlows m_flows;  // the start and join flows
};
