// CConfEntryServiceMgr: owns the managers the chat-window entries and the sidebar share (the
// rich-media invitation messages, the group usage reports, the per-discussion flags) and hands
// them out, each made on its first request. A stop (Uninitialize) lets the rich-media manager
// go, to be made anew on the next request; the other two live as long as this object.
//
// The host creates it as a component; others reach it as the service of IConfEntryServiceMgr.
// UI thread only.
#pragma once

#include "IConfEntryServiceMgr.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"

FOLIO_DEFINE_GUID(CLSID_ConfEntryServiceMgr, "{E6DA2860-EDAE-4CCD-9BAB-1D2404EBC4B3}");

class CConfEntryServiceMgr : public com::CComObjectRootEx,
                             public com::IDispatchImpl<IJMExtensionProvider>,
                             public IConfEntryServiceMgr,
                             public com::IProvideClassInfoImpl<> {
public:
    CConfEntryServiceMgr() = default;
    // Releases the flag manager, the report manager and the rich-media manager, in this order.
    ~CConfEntryServiceMgr();
    CConfEntryServiceMgr(const CConfEntryServiceMgr&) = delete;
    CConfEntryServiceMgr& operator=(const CConfEntryServiceMgr&) = delete;

    FOLIO_COM_MAP(CConfEntryServiceMgr, IJMComponent, com::Via<IDispatch, IJMExtensionProvider>, IJMExtensionProvider,
                  IConfEntryServiceMgr, IProvideClassInfo)

    // IJMComponent
    HRESULT STDMETHODCALLTYPE Initialize() override { return S_OK; }
    // Lets the rich-media manager go.
    HRESULT STDMETHODCALLTYPE Uninitialize() override;
    // IJMExtensionProvider: no point is answered; S_OK, out left as the caller preset it.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID, REFGUID, IJMData*, IUnknown**) override { return S_OK; }

    // IConfEntryServiceMgr
    HRESULT STDMETHODCALLTYPE GetRichMediaMgr(IConfEntryRichMediaMgr** ppMgr) override;
    HRESULT STDMETHODCALLTYPE GetGroupDataReportMgr(IConfEntryGroupDataReportMgr** ppMgr) override;
    // The discussion flag manager, made at the first call and kept: S_OK (null only when it
    // could not be made).
    HRESULT STDMETHODCALLTYPE GetDiscFlagMgr(CDiscFlagMgr** ppMgr) override;

private:
    CJMComPtr<IConfEntryRichMediaMgr> m_spRichMediaMgr;
    CJMComPtr<IConfEntryGroupDataReportMgr> m_spGroupDataReportMgr;
    CDiscFlagMgr* m_pDiscFlagMgr = nullptr;  // one reference held, from the first request on
};
