// The listener adapters of the discussion extension points: member changes, the sidebar's
// guide question and the discussion handle.
#pragma once

#include "base/ListenerAdapter.h"
#include "keelson/DiscussExts.h"

FOLIO_ADAPTER_KIND(CJMDiscussMemChangeExt, IJMDiscussMemChangeExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnAddMems, (DWORD dwDiscId, DWORD dwCmdUin, IJMArray * pArrayUin),
                           (dwDiscId, dwCmdUin, pArrayUin))
    FOLIO_ADAPTER_CALLBACK(OnAddOneMem, (DWORD dwDiscId, DWORD dwCmdUin, DWORD dwUin), (dwDiscId, dwCmdUin, dwUin))
    FOLIO_ADAPTER_CALLBACK(OnOneMemExit, (DWORD dwDiscId, DWORD dwUin), (dwDiscId, dwUin))
};
FOLIO_ADAPTER_PTR(CJMDiscussMemChangeExt);

FOLIO_ADAPTER_KIND(CJMDiscussSidebarExt, IJMDiscussSidebarExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(QueryOtherDisUIShowAddMemBtnEdu, (DWORD dwDiscussUin, BOOL * pbHandled),
                           (dwDiscussUin, pbHandled))
};
FOLIO_ADAPTER_PTR(CJMDiscussSidebarExt);

FOLIO_ADAPTER_KIND(CJMDiscussHandle, IJMDiscussHandle, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(GetSelectContactCtrlInfo, (DWORD dwDiscussUin, IJMData * *ppInfo, BOOL * pbHandled),
                           (dwDiscussUin, ppInfo, pbHandled))
    FOLIO_ADAPTER_CALLBACK(UpLoadDiscMember,
                           (DWORD dwDiscussUin, IJMArray * pRequest, IJMDiscussSink * pSink, BOOL * pbHandled),
                           (dwDiscussUin, pRequest, pSink, pbHandled))
    FOLIO_ADAPTER_CALLBACK(UpdateDiscMemberName,
                           (DWORD dwDiscussUin, IJMArray * pMembers, IJMDiscussNoResultSink * pSink, BOOL * pbHandled),
                           (dwDiscussUin, pMembers, pSink, pbHandled))
};
FOLIO_ADAPTER_PTR(CJMDiscussHandle);
