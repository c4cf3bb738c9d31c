// CConfEntryGroupDataReportMgr: the usage reports of group conferences (the start buttons,
// joins from a rich-media invitation or the sidebar, the application panel). Each report has
// one id for colleague groups and one for all other groups; a combination outside the table
// sends nothing. Stateless; made only by the entry service manager (its class id is the
// rich-media manager's, whose class-table row comes first). UI thread.
#pragma once

#include "IConfEntryGroupDataReportMgr.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"

FOLIO_DEFINE_GUID(CLSID_ConfEntryGroupDataReportMgr, "{CAF28E3B-09E7-4D2B-B487-133FDE320F06}");

class CConfEntryGroupDataReportMgr : public com::CComObjectRootEx,
                                     public com::IDispatchImpl<IJMExtensionProvider>,
                                     public IConfEntryGroupDataReportMgr,
                                     public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CConfEntryGroupDataReportMgr, IJMExtensionProvider, IJMComponent,
                  com::Via<IDispatch, IJMExtensionProvider>, IConfEntryGroupDataReportMgr, IProvideClassInfo)

    // IJMComponent
    HRESULT STDMETHODCALLTYPE Initialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }
    // IJMExtensionProvider: E_FAIL for every point, out not written.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID, REFGUID, IJMData*, IUnknown**) override { return E_FAIL; }

    // IConfEntryGroupDataReportMgr
    HRESULT STDMETHODCALLTYPE ReportAppBoxStart(DWORD dwGroupUin, DWORD eStartType) override;
    HRESULT STDMETHODCALLTYPE ReportRichMediaJoin(DWORD dwGroupUin, DWORD dwStartType, DWORD dwShareType) override;
    HRESULT STDMETHODCALLTYPE ReportPluginAppOpen(DWORD dwGroupUin, BOOL bFlag) override;
    HRESULT STDMETHODCALLTYPE ReportSidebarJoin(DWORD dwGroupUin, int nChatType, DWORD dwAppType,
                                                DWORD dwShareType) override;
};
