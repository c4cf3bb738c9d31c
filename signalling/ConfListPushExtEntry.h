// CConfListPushExtEntry: receives the lists of running conferences of the user's discussions
// and groups and stores each conference's application information in its chat's room record.
// Created at the audio/video plug-in level; its listener answers only while started.
#pragma once

#include "base/ListenerAdapter.h"
#include "calyx/AVExtensionEntry.h"
#include "calyx/AVPushExt.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"

FOLIO_DEFINE_GUID(CLSID_ConfListPushExtEntry, "{394476D2-6306-494D-B82B-F7154ECC6F3A}");

struct IConfListPushExtEntry : IAVExtensionEntry {};
FOLIO_DECLARE_IID(IConfListPushExtEntry, "{6C2F8E41-3B7A-4D9C-A15E-2F0B9D4C7E11}");

FOLIO_ADAPTER_KIND(CAVGConfListPushExt, IAVGConfListPushExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRecvData, (IJMData * pData), (pData))
};
FOLIO_ADAPTER_PTR(CAVGConfListPushExt);

class CConfListPushExtEntry : public com::CComObjectRootEx,
                              public IConfListPushExtEntry,
                              public com::IDispatchImpl<IJMExtensionProvider>,
                              public com::IProvideClassInfoImpl<> {
public:
    CConfListPushExtEntry() = default;
    ~CConfListPushExtEntry();
    CConfListPushExtEntry(const CConfListPushExtEntry&) = delete;
    CConfListPushExtEntry& operator=(const CConfListPushExtEntry&) = delete;

    FOLIO_COM_MAP(CConfListPushExtEntry, IConfListPushExtEntry, com::Via<IAVExtensionEntry, IConfListPushExtEntry>,
                  IJMExtensionProvider, IJMComponent, com::Via<IDispatch, IJMExtensionProvider>, IProvideClassInfo)

    // IJMComponent: binds the listener at start, unbinds it at stop.
    HRESULT STDMETHODCALLTYPE Initialize() override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override;
    // IAVExtensionEntry and IJMExtensionProvider: the listener for IAVGConfListPushExt only.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    HRESULT OnRecvData(IJMData* pData);

private:
    void HandleList(IJMData* pData, LPCSTR pszArray, bool bDiscuss);

    CAVGConfListPushExtPtr<CConfListPushExtEntry> m_spListPush{this};
};
