// Usage reports of group conferences: each operation sends at most one report, whose id
// depends on whether the group is a colleague group. Reached through
// IConfEntryServiceMgr::GetGroupDataReportMgr.
#pragma once

#include "com/Unknown.h"

struct IConfEntryGroupDataReportMgr : IUnknown {
    // A start button of the group chat: eStartType 1 audio, 2 video, 6 document, 4 screen.
    virtual HRESULT STDMETHODCALLTYPE ReportAppBoxStart(DWORD dwGroupUin, DWORD eStartType) = 0;
    // A join from a rich-media invitation: start type 1 audio, 2 video, 3 a share with share
    // type 3 document or 1 screen.
    virtual HRESULT STDMETHODCALLTYPE ReportRichMediaJoin(DWORD dwGroupUin, DWORD dwStartType, DWORD dwShareType) = 0;
    // The conference application of the group's application panel was opened (bFlag TRUE).
    virtual HRESULT STDMETHODCALLTYPE ReportPluginAppOpen(DWORD dwGroupUin, BOOL bFlag) = 0;
    // A join from the chat sidebar: S_FALSE and no report unless nChatType is 1 (group).
    virtual HRESULT STDMETHODCALLTYPE ReportSidebarJoin(DWORD dwGroupUin, int nChatType, DWORD dwAppType,
                                                        DWORD dwShareType) = 0;
};
FOLIO_DECLARE_IID(IConfEntryGroupDataReportMgr, "{1FE2CEB7-E4F2-4039-B08D-66D96093C31D}");
