// The entry service manager, reached as a host service by this id: it hands out the
// managers the chat-window entries share, among them the group-application reports.
#pragma once

#include "com/Unknown.h"

struct IConfEntryRichMediaMgr;
class CDiscFlagMgr;

// The group-conference usage reports of the group application box, the plug-in app and the
// sidebar.
struct IConfEntryGroupDataReportMgr : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ReportAppBoxStart(DWORD dwGroupUin, DWORD eStartType) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReportRichMediaJoin(DWORD dwGroupUin, DWORD dwStartType, DWORD dwShareType) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReportPluginAppOpen(DWORD dwGroupUin, BOOL bFlag) = 0;
    // S_FALSE without a report for a chat type other than 1 (group).
    virtual HRESULT STDMETHODCALLTYPE ReportSidebarJoin(DWORD dwGroupUin, INT nChatType, DWORD dwAppType,
                                                        DWORD dwShareType) = 0;
};

struct IConfEntryServiceMgr : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetRichMediaMgr(IConfEntryRichMediaMgr** ppMgr) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGroupDataReportMgr(IConfEntryGroupDataReportMgr** ppMgr) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDiscFlagMgr(CDiscFlagMgr** ppMgr) = 0;
};
FOLIO_DECLARE_IID(IConfEntryServiceMgr, "{E016E169-0780-4799-9445-F1B4C0A7AB0E}");
